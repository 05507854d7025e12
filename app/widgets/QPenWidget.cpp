// One row of the line-width box.
#include "QPenWidget.h"

#include "QPenWidth.h"
#include "foundation/styleText.h"

#include <QHBoxLayout>
#include <QLabel>

QPenWidget::QPenWidget(QWidget* parent) : QLineEdit(parent)
{
    m_numberLabel = new QLabel(this);
    // Lets the row's hover colour show through behind the number.
    m_numberLabel->setStyleSheet("background-color: transparent;");
    const int em = ternvale::CalcOneEmSize();
    m_numberLabel->setFixedSize(em, em);
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_sample = new QPenWidth(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_numberLabel);
    layout->addWidget(m_sample);
    layout->setContentsMargins(5, 0, 0, 0);

    // The line edit's own text stays unused; the number is in the label and nothing can be typed
    // over it.
    setReadOnly(true);
    setStyleSheet("QLineEdit{border: none;}QLineEdit:hover{background-color:rgb(0,125,255);}");
}

void QPenWidget::updatePen(const int& width, const int& type)
{
    m_width = width;
    m_type = type;
    m_numberLabel->setText(QString::number(width));
    m_sample->SetDrawParameters(type, width);
    // SetDrawParameters only stores the values, so the repaint has to be requested.
    m_sample->update();
}

void QPenWidget::mousePressEvent(QMouseEvent*)
{
    // Any mouse button counts. The base class is not called, so a press neither places a cursor
    // nor starts a text selection.
    emit click(m_width);
}
