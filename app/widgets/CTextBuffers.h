// Conversions between a field's text and plain character strings (UTF-8 and UCS-4), with the
// buffers a field keeps for the strings it hands out.
#pragma once

#include <QString>

#include <string>

class CTextBuffers {
public:
    // `len` is a count of bytes (characters for the wide form); -1 reads up to the terminating
    // NUL. A null string gives the empty text.
    static QString fromUtf8(const char* s, int len);
    static QString fromWide(const wchar_t* s, int len);

    // The text converted into the kept buffer; the pointer stays valid until the next call of
    // the same kind or the destruction of the buffers.
    const char* toUtf8(const QString& text);
    const wchar_t* toWide(const QString& text);

private:
    std::string m_utf8;
    std::wstring m_wide;
};
