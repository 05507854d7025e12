// Conversions between a field's text and plain character strings.
#include "CTextBuffers.h"

#include <cwchar>

QString CTextBuffers::fromUtf8(const char* s, int len)
{
    if (s == nullptr)
        return QString();
    return QString::fromUtf8(s, len);
}

QString CTextBuffers::fromWide(const wchar_t* s, int len)
{
    if (s == nullptr)
        return QString();
    if (len < 0)
        len = static_cast<int>(std::wcslen(s));
    return QString::fromWCharArray(s, len);
}

const char* CTextBuffers::toUtf8(const QString& text)
{
    // Copied into the kept buffer rather than moved in: while the text fits, the buffer stays
    // where it is, so an earlier result shows the new text.
    const QByteArray utf8 = text.toUtf8();
    m_utf8.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    return m_utf8.c_str();
}

const wchar_t* CTextBuffers::toWide(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    m_wide.assign(wide);
    return m_wide.c_str();
}
