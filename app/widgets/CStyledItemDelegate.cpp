// Item delegate with a fixed row height.
#include "CStyledItemDelegate.h"

// Takes the style's size hint and, for a set height above 0, replaces its height alone; the width
// stays.
CStyledItemDelegate::CStyledItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize CStyledItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_minimunHeight > 0)
        size.setHeight(m_minimunHeight);
    return size;
}
