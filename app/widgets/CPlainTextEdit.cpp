// Multi-line plain text field with C-string access.
#include "CPlainTextEdit.h"

// Carries the whole text through the CTextBuffers conversions in both directions; setting it goes
// through setPlainText, which also resets the undo history and discards the old content.
CPlainTextEdit::CPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void CPlainTextEdit::setString(const char* s, int len)
{
    setPlainText(CTextBuffers::fromUtf8(s, len));
}

void CPlainTextEdit::setString(const wchar_t* s, int len)
{
    setPlainText(CTextBuffers::fromWide(s, len));
}

const char* CPlainTextEdit::toString()
{
    return m_buffers.toUtf8(toPlainText());
}

const wchar_t* CPlainTextEdit::toWstring()
{
    return m_buffers.toWide(toPlainText());
}
