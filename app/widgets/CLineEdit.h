// One-line text field whose text can also be set and read as UTF-8 or wide C strings.
#pragma once

#include "CStringAccess.h"

#include <QLineEdit>

class CLineEdit : public QLineEdit, public CStringAccess<CLineEdit> {
    Q_OBJECT
public:
    explicit CLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

private:
    friend class CStringAccess<CLineEdit>;
    QString fieldText() const { return text(); }
    void setFieldText(const QString& t) { setText(t); }
};
