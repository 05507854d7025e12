// Validator of the number edits.
#include "CDoubleValidator.h"

CDoubleValidator::CDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
}

QValidator::State CDoubleValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Intermediate;
    const double low = bottom();
    const double high = top();
    if (low >= 0 && input.startsWith(QLatin1Char('-')))
        return Invalid;

    // A point typed first skips the decimals check; the number then reads as a fraction.
    const int point = input.indexOf(QLatin1Char('.'));
    if (point > 0) {
        if (decimals() <= 0)
            return Invalid;
        auto decimalsTyped = [&] { return input.size() - point - 1; };
        if (decimalsTyped() > decimals() && input.endsWith(QLatin1Char('0')))
            input.chop(1);
        if (decimalsTyped() > decimals())
            return Invalid;
    }

    bool converted = false;
    const double value = input.toDouble(&converted);
    if (!converted)
        return (low < 0 && input == QLatin1String("-")) ? Intermediate : Invalid;
    if (value >= low && value <= high)
        return Acceptable;

    // Out of range: keep what more digits can still bring into range ("3" on [5, 100] may
    // become "30"; "-3" on [-100, -5] may become "-30").
    if (value >= 0) {
        if (value <= high)
            return Intermediate;
        return low <= -value ? Intermediate : Invalid;
    }
    return value >= low ? Intermediate : Invalid;
}
