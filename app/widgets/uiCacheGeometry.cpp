// Reading and writing the stored window geometry.
#include "uiCacheGeometry.h"

#include "foundation/iniConfig.h"

#include <QStringList>

namespace {
constexpr const char* kSizeKey = "size";
}

QVector<int> ternvale::UiCache_GetGeometry(const QString& group, int count)
{
    const QString text = UiCache_Get(group, kSizeKey, QString());
    // Splitting empty text while keeping empty parts gives one empty part, so without this return
    // a count of 1 would read as a stored 0.
    if (text.isEmpty())
        return {};
    // Empty parts are kept so that "10,,30" still has three parts and 30 stays third.
    const QStringList parts = text.split(',', Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != count)
        return {};
    QVector<int> numbers;
    for (const QString& part : parts)
        numbers.append(part.toInt(nullptr, 10));
    return numbers;
}

void ternvale::UiCache_SetGeometry(const QString& group, const QVector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts.append(QString::number(n));
    // An empty vector is stored as empty text, which UiCache_GetGeometry reads back as nothing
    // stored.
    UiCache_Set(group, kSizeKey, parts.join(','));
}
