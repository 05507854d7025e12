// Combo box whose items carry values besides their texts; the program selects and reads items by
// value. Changes made by the program emit nothing; a change made by the operator emits
// currentValue_changed with the value of the new item.
#pragma once

#include <QComboBox>
#include <QIcon>
#include <QVariant>

class CComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);

    // The item-changing calls below block the box's signals for the change and then put back
    // the blocking the caller had set.
    void insert(const QVariant& value, const QString& text);
    void insert(const QVariant& value, const char* utf8Text);
    void insert(const QVariant& value, const wchar_t* text);
    void insert(const QIcon& icon, const QVariant& value, const QString& text);
    void setIcon(int index, const QIcon& icon, const QString& text);
    void clear();
    // Makes current the first item carrying the value; an invalid value, or one no item carries,
    // changes nothing.
    void setCurrentValue(const QVariant& value);
    bool setCurrentIndex(int index);

    // Invalid when there is no current item.
    QVariant getCurrentValue() const;
    // Invalid for an index out of range.
    QVariant item(int index) const;

signals:
    void currentValue_changed(QVariant val);

private slots:
    void on_currentIndex_changed(int index);
};
