// Combo box of values.
#include "CComboBox.h"

#include "QObjectBlockSignal.h"

#include <QStyledItemDelegate>

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent)
{
    // The styled delegate lets style sheets reach the items of the list. The box does not own
    // its delegate, so the delegate is the box's child.
    setItemDelegate(new QStyledItemDelegate(this));
    setFocusPolicy(Qt::NoFocus);
    // The box asks for the room of its longest entry whenever its entries change: most boxes
    // are filled (and filled again in another language) after their window was laid out, and
    // would otherwise keep the width of an empty box and cut their entries.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CComboBox::on_currentIndex_changed);
}

void CComboBox::insert(const QVariant& value, const QString& text)
{
    insert(QIcon(), value, text);
}

void CComboBox::insert(const QVariant& value, const char* utf8Text)
{
    insert(QIcon(), value, QString::fromUtf8(utf8Text));
}

void CComboBox::insert(const QVariant& value, const wchar_t* text)
{
    insert(QIcon(), value, QString::fromWCharArray(text));
}

void CComboBox::insert(const QIcon& icon, const QVariant& value, const QString& text)
{
    QObjectBlockSignal blocked(this);
    addItem(icon, text, value);
}

void CComboBox::setIcon(int index, const QIcon& icon, const QString& text)
{
    QObjectBlockSignal blocked(this);
    setItemIcon(index, icon);
    setItemText(index, text);
}

void CComboBox::clear()
{
    QObjectBlockSignal blocked(this);
    QComboBox::clear();
}

void CComboBox::setCurrentValue(const QVariant& value)
{
    if (!value.isValid())
        return;
    QObjectBlockSignal blocked(this);
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, Qt::UserRole) == value) {
            QComboBox::setCurrentIndex(i);
            return;
        }
    }
}

bool CComboBox::setCurrentIndex(int index)
{
    QObjectBlockSignal blocked(this);
    QComboBox::setCurrentIndex(index);
    return true;
}

QVariant CComboBox::getCurrentValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData(Qt::UserRole);
}

QVariant CComboBox::item(int index) const
{
    if (index < 0 || index >= count())
        return QVariant();
    return itemData(index, Qt::UserRole);
}

void CComboBox::on_currentIndex_changed(int)
{
    emit currentValue_changed(getCurrentValue());
}
