// Line edit for a whole number.
#include "CNumberIntEdit.h"

CNumberIntEdit::CNumberIntEdit(QWidget* parent) : CNumberEdit<int>(parent)
{
    // The validator alone: the text stays empty and no placeholder is shown yet.
    m_pValidator->setRange(-99999999, 99999999, 0);
}

void CNumberIntEdit::setRange(int min, int max, int /*decimals*/)
{
    CNumberEdit<int>::setRange(min, max, 0);
}
