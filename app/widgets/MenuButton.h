// Split button: a main button and an arrow button that opens a drop-down menu above it.
#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
namespace Ui {
class MenuButton;
}

class MenuButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText)
    Q_PROPERTY(int menuWidth READ getMenuWidth WRITE setMenuWidth)
public:
    explicit MenuButton(QWidget* parent = nullptr);
    ~MenuButton() override;

    QString getText() const;
    void setText(const QString& text);
    // Current width of the arrow button; setMenuWidth sets its minimum width.
    int getMenuWidth() const;
    void setMenuWidth(int w);

    void addMenuAction(QAction* a);
    QMenu* menu() const { return m_menu; }

    // The arrow button is hidden from construction on; the owner shows it here once the menu
    // has something to offer, since the menu opens only from the arrow.
    void setMenuButtonVisible(bool visible);
    bool isMenuButtonVisible() const;

    QPushButton* mainButton() const;
    QPushButton* menuButton() const;

signals:
    void signal_mainclick();

private slots:
    void slot_menubtn_clicked(bool checked = false);
    void on_pbtnMain_clicked();

private:
    std::unique_ptr<Ui::MenuButton> ui;
    QMenu* m_menu = nullptr;
};
