// Telling two version texts apart part by part.
#include "versionDifference.h"

#include <QStringList>

namespace ternvale {

QString removeLeadingZeros(const QString& text)
{
    // Surrounding blanks would parse too; they make the part another text.
    if (text.trimmed() != text)
        return text;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? QString::number(value) : text;
}

bool areVersionsDifferent(const QString& a, const QString& b)
{
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    const int count = qMax(left.size(), right.size());
    for (int i = 0; i < count; ++i) {
        const QString l = removeLeadingZeros(i < left.size() ? left[i] : QStringLiteral("0"));
        const QString r = removeLeadingZeros(i < right.size() ? right[i] : QStringLiteral("0"));
        if (l != r)
            return true;
    }
    return false;
}

}  // namespace ternvale
