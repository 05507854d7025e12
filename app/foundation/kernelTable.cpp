// Line and field reading of the kernel's text tables.
#include "kernelTable.h"

#include <QFile>
#include <QRegularExpression>

namespace ternvale {

bool ReadKernelTable(const QString& path, qint64 lineBuffer, const std::function<void(const QString&)>& handler)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Each piece keeps its line break, and a line longer than the buffer reaches the handler in
    // several calls.
    while (!file.atEnd())
        handler(QString::fromUtf8(file.readLine(lineBuffer)));
    return true;
}

QStringList SplitKernelFields(const QString& line)
{
    static const QRegularExpression blanks("\\s+");
    // SkipEmptyParts drops the empty fields that leading blanks and the final line break would
    // give: "  8 0 sda\n" has three fields.
    return line.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace ternvale
