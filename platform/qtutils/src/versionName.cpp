// Dotted version names compared part by part as integers.
#include "qtutils/versionName.h"

#include <QStringList>

namespace ternvale {

namespace {

// Compares versions by their numeric tail: GetVerStart() cuts it out, it is split at the dots, and
// this helper gives each component as an integer. A missing, empty or unparsable component is 0,
// which lets lists of different length be compared.
int versionComponent(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

QString GetVerStart(const QString& version)
{
    int start = version.size();
    while (start > 0 && (version[start - 1].isDigit() || version[start - 1] == '.'))
        --start;
    return version.mid(start);
}

// Integer comparison puts "2.10" above "2.9", and the padding with 0 makes "2.1" equal to "2.1.0".
int CompareVersion(const QString& a, const QString& b)
{
    const QStringList pa = GetVerStart(a).split('.');
    const QStringList pb = GetVerStart(b).split('.');
    const int count = qMax(pa.size(), pb.size());
    for (int i = 0; i < count; ++i) {
        const int x = versionComponent(pa, i);
        const int y = versionComponent(pb, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Whole components are compared, so "2.1" does not hold "2.10.3".
bool IsSubVersion(const QString& a, const QString& b)
{
    const QStringList pa = GetVerStart(a).split('.');
    const QStringList pb = GetVerStart(b).split('.');
    if (pa.size() > pb.size())
        return false;
    for (int i = 0; i < pa.size(); ++i) {
        if (versionComponent(pa, i) != versionComponent(pb, i))
            return false;
    }
    return true;
}

}  // namespace ternvale
