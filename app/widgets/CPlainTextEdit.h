// Multi-line plain text field whose text can also be set and read as UTF-8 or wide C strings.
#pragma once

#include "CStringAccess.h"

#include <QPlainTextEdit>

class CPlainTextEdit : public QPlainTextEdit, public CStringAccess<CPlainTextEdit> {
    Q_OBJECT
public:
    explicit CPlainTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

private:
    friend class CStringAccess<CPlainTextEdit>;
    QString fieldText() const { return toPlainText(); }
    void setFieldText(const QString& t) { setPlainText(t); }
};
