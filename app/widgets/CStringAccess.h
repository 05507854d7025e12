// The C-string side shared by the text fields: a field class derives from CStringAccess<itself>
// and gives it fieldText() and setFieldText(); the texts go through buffers the field keeps.
#pragma once

#include "CTextBuffers.h"

template <class Field>
class CStringAccess {
public:
    // `len` is a count of bytes (of characters for the wide form); -1 reads up to the
    // terminating NUL; a null string empties the field.
    void setString(const char* s, int len = -1) { field().setFieldText(CTextBuffers::fromUtf8(s, len)); }
    void setString(const wchar_t* s, int len = -1) { field().setFieldText(CTextBuffers::fromWide(s, len)); }
    // The text as UTF-8 (UCS-4); valid until the next call of the same kind on this field.
    const char* toString() { return m_buffers.toUtf8(field().fieldText()); }
    const wchar_t* toWstring() { return m_buffers.toWide(field().fieldText()); }

private:
    Field& field() { return static_cast<Field&>(*this); }

    CTextBuffers m_buffers;
};
