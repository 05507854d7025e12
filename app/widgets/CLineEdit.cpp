// One-line text field with C-string access.
#include "CLineEdit.h"

// Converts C strings through CTextBuffers on the way in; each read copies the current text, so
// later typing does not alter a returned string.
CLineEdit::CLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CLineEdit::setString(const char* s, int len)
{
    setText(CTextBuffers::fromUtf8(s, len));
}

void CLineEdit::setString(const wchar_t* s, int len)
{
    setText(CTextBuffers::fromWide(s, len));
}

const char* CLineEdit::toString()
{
    return m_buffers.toUtf8(text());
}

const wchar_t* CLineEdit::toWstring()
{
    return m_buffers.toWide(text());
}
