// Picture label that steps through a list of values, one picture each, on a left click; the
// property, port and axis pages use it as a picture toggle or selector.
#pragma once

#include <QLabel>
#include <QVariant>

#include <vector>

class CImageButton : public QLabel {
    Q_OBJECT
public:
    explicit CImageButton(QWidget* parent = nullptr);

    // A null value is ignored; the first entry becomes the current one.
    void insert(const QString& imagePath, const QVariant& value, const QString& toolTip = QString());
    // Takes the first entry carrying the value; emits nothing. A value no entry carries changes
    // nothing.
    void setCurrentValue(const QVariant& value);
    // Invalid before the first entry.
    QVariant getCurrentValue() const;
    // Index of the first entry carrying the value, or -1.
    int index(const QVariant& value) const;
    bool containValue(const QVariant& value) const;
    // Fixes the label's size at the given design-screen size scaled to the screen.
    void setIconSizeWithScale(const QSize& size);
    // A button that is not toggleable only reports clicks.
    void setToggleable(bool toggleable);

signals:
    void signal_currentValueChanged(QVariant value);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    struct Entry {
        QString imagePath;
        QString toolTip;
        QVariant value;
    };
    std::vector<Entry> m_items;
    int m_currentIndex = -1;
    bool m_toggleable = true;
};
