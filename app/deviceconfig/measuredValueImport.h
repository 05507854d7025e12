// Measured positions from a text file into the calibration table: one measured point per line
// ("X Y" or "index X Y", single spaces), rows filled in the order of the usable lines, the sign
// of an unsigned reading taken from the row's nominal position.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace calibration {

struct NominalRow {
    QString setX;  // the row's "X set value" text
    QString setY;
};

struct MeasuredCell {
    int row;
    QString realX;  // written into the row as it stands
    QString realY;
};

struct MeasuredImport {
    enum Outcome { kImported, kBadLineCount, kBadColumnCount };
    Outcome outcome = kImported;
    // What to write, in file order. With kBadColumnCount: the rows filled before the bad line,
    // which keep their new values.
    std::vector<MeasuredCell> cells;
};

// The file holds gridCount² to gridCount² + 2 lines (LF-separated, empty ones included). Lines
// past the table's last row are not used. Numbers are read in the C locale whatever the
// process locale is.
MeasuredImport readMeasuredValues(const QByteArray& file, int gridCount, const std::vector<NominalRow>& rows);

}  // namespace calibration
