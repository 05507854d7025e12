// Item delegate whose rows all have one settable height.
#pragma once

#include <QStyledItemDelegate>

class CStyledItemDelegate : public QStyledItemDelegate {
public:
    explicit CStyledItemDelegate(QObject* parent = nullptr);

    // Above 0: the height of every row, also where the style would make it taller. 0 (the
    // start): the style's own height.
    void setMinimunHeight(int h) { m_minimunHeight = h; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_minimunHeight = 0;
};
