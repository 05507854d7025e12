// Colour swatch: a left click opens the toolkit's colour dialog, and an accepted choice becomes
// the swatch's colour. No signal tells of the change: the owner reads the colour when it
// applies its settings.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
namespace Ui {
class CColorButton;
}

class CColorButton : public QWidget {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    void setColor(const QColor& colour);
    QColor getColor() const;
    QRgb rgbValue() const;

    // Opens the colour dialog on the current colour and takes an accepted choice.
    void clicked();

    // Runs the colour dialog: the chosen colour, or an invalid one when the operator cancels.
    // The swatch runs a modal QColorDialog until the owner sets another way, as the tests do.
    using ChooseFunction = std::function<QColor(QWidget* parent, const QColor& current)>;
    void setChooseFunction(ChooseFunction choose);

    QLabel* swatch() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::CColorButton> ui;
    QColor m_color = Qt::black;
    ChooseFunction m_choose;
};
