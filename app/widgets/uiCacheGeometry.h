// The window geometry that the dialog and panel base classes keep in uicache.ini, key "size"
// of the group named by the window's configuration name.
#pragma once

#include <QString>
#include <QVector>

namespace ternvale {

// The stored comma-separated integers of the group; empty unless there are exactly `count`
// parts. A part that is not a decimal integer reads as 0.
QVector<int> UiCache_GetGeometry(const QString& group, int count);
void UiCache_SetGeometry(const QString& group, const QVector<int>& numbers);

}  // namespace ternvale
