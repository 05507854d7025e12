// Line edit for a decimal number.
#include "CNumberDoubleEdit.h"

CNumberDoubleEdit::CNumberDoubleEdit(QWidget* parent) : CNumberEdit<double>(parent)
{
    m_pValidator->setRange(-99999999, 99999999, 3);
}

void CNumberDoubleEdit::setRange(double min, double max, int decimals)
{
    CNumberEdit<double>::setRange(min, max, decimals);
}
