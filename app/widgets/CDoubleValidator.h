// Validator of the number edits: a double validator that refuses a minus sign where no negative
// value is allowed, surplus decimals, and out-of-range numbers that further typing cannot bring
// back into range.
#pragma once

#include <QDoubleValidator>

class CDoubleValidator : public QDoubleValidator {
public:
    CDoubleValidator(double bottom, double top, int decimals, QObject* parent);

    // May drop one surplus trailing zero from `input` (typing 1.2340 with 3 decimals leaves
    // 1.234). `pos` is not used.
    QValidator::State validate(QString& input, int& pos) const override;
};
