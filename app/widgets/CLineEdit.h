// One-line text field whose text can also be set and read as UTF-8 or wide C strings.
#pragma once

#include "CTextBuffers.h"

#include <QLineEdit>

class CLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CLineEdit(QWidget* parent = nullptr);

    // `len` -1 reads up to the terminating NUL; a null string empties the field.
    void setString(const char* s, int len = -1);
    void setString(const wchar_t* s, int len = -1);
    // The text as UTF-8 (UCS-4); valid until the next call of the same kind on this field.
    const char* toString();
    const wchar_t* toWstring();

private:
    CTextBuffers m_buffers;
};
