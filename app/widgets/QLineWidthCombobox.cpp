// Combo box of line widths.
#include "QLineWidthCombobox.h"

#include "QPenWidget.h"

#include <QListWidget>
#include <QScrollBar>

QLineWidthCombobox::QLineWidthCombobox(QWidget* parent) : QComboBox(parent)
{
    m_lineEdit = new QPenWidget();
    // Drops the sheet that QPenWidget sets on itself, so the shown width does not light up under
    // the mouse as the rows do.
    m_lineEdit->setStyleSheet(QString());
    m_listWidget = new QListWidget();
    setContextMenuPolicy(Qt::NoContextMenu);
    m_listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setStyleSheet("QListWidget::Item:hover{background-color:rgb(0,125,255);}");
    // The box takes ownership of the line edit and of the view.
    setLineEdit(m_lineEdit);
    // Must come before setView: a QListWidget does not accept a foreign model, so the box has to
    // be using the list's own model when it receives the view.
    setModel(m_listWidget->model());
    setView(m_listWidget);
}

void QLineWidthCombobox::SetType(int type)
{
    m_type = type;
}

int QLineWidthCombobox::GetCurrentIndex() const
{
    return m_currentIndex;
}

void QLineWidthCombobox::SetCurrentIndex(int width)
{
    // The width need not be in the list, and the combo box's own current row is left alone.
    m_currentIndex = width;
    m_lineEdit->updatePen(width, m_type);
}

void QLineWidthCombobox::appendItem(const int& width)
{
    auto* sample = new QPenWidget(this);
    sample->updatePen(width, m_type);
    connect(sample, &QPenWidget::click, this, &QLineWidthCombobox::onClickPenWidget);
    auto* item = new QListWidgetItem(m_listWidget);
    // The item has no text of its own, so the row takes its height from the sample laid over it.
    item->setSizeHint(sample->sizeHint());
    m_listWidget->setItemWidget(item, sample);
}

void QLineWidthCombobox::SetList(QList<int>& widths)
{
    m_widthList = widths;
    m_listWidget->clear();
    for (int width : widths)
        appendItem(width);
}

QList<int> QLineWidthCombobox::GetList() const
{
    return m_widthList;
}

void QLineWidthCombobox::onClickPenWidget(const int& index)
{
    m_currentIndex = index;
    m_lineEdit->updatePen(index, m_type);
    // The sample handles the press itself and the list never sees it, so the popup has to be
    // closed here. Choosing the width already shown is reported as well.
    hidePopup();
    emit SelectedItemChanged(m_currentIndex);
}
