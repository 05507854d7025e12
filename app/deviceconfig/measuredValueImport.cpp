#include "measuredValueImport.h"

#include <QLocale>

#include <cstdlib>

namespace calibration {
namespace {

// Every piece between two LFs is a line; the remainder after the last LF only when not empty.
QList<QByteArray> splitLines(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A decimal integer from the start of the field: leading blanks and a sign allowed, reading
// stops at the first other character, no digits give 0.
long leadingInteger(const QByteArray& field)
{
    int i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        if (value < 1000000000L)
            value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

// The leading number of the text in the C locale; 0 when there is none.
double leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return value;
    // A number followed by other characters (a CR at the line's end): the longest parsable start.
    for (int n = trimmed.size() - 1; n > 0; --n) {
        value = QLocale::c().toDouble(trimmed.left(n), &ok);
        if (ok)
            return value;
    }
    return 0;
}

}  // namespace

MeasuredImport readMeasuredValues(const QByteArray& file, int gridCount, const std::vector<NominalRow>& rows)
{
    MeasuredImport result;
    const QList<QByteArray> lines = splitLines(file);
    const int lineCount = lines.size();
    const int points = gridCount * gridCount;
    if (lineCount < points || lineCount > points + 2) {
        result.outcome = MeasuredImport::kBadLineCount;
        return result;
    }
    int row = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        QByteArray xField, yField;
        if (fields.size() == 2) {
            xField = fields[0];
            yField = fields[1];
        } else if (fields.size() == 3) {
            if (leadingInteger(fields[0]) <= 0)
                continue;
            xField = fields[1];
            yField = fields[2];
        } else {
            result.outcome = MeasuredImport::kBadColumnCount;
            return result;
        }
        // The count allows two lines more than the table has rows; those have no row to fill.
        if (row >= int(rows.size()))
            break;
        const NominalRow& nominal = rows[size_t(row)];
        if (nominal.setX.isEmpty() || nominal.setY.isEmpty())
            continue;
        QString x = QString::fromLocal8Bit(xField);
        QString y = QString::fromLocal8Bit(yField);
        if (leadingNumber(nominal.setX) < 0 && leadingNumber(x) > 0)
            x.prepend('-');
        if (leadingNumber(nominal.setY) < 0 && leadingNumber(y) > 0)
            y.prepend('-');
        result.cells.push_back({row, x, y});
        ++row;
    }
    return result;
}

}  // namespace calibration
