/*
 * Takes a version code apart at its dashes, then at its dots, filling the caller's variables along
 * the way, so a false result can still leave a new prefix.
 */
#include "versionCode.h"

#include <QDebug>
#include <QStringList>

namespace online {

bool splitVersionCode(const QString& code, QString& prefix, int& major, int& minor, int& patch)
{
    // Empty parts are kept, so "-1.0.0" gives an empty prefix and still succeeds.
    const QStringList parts = code.split('-', Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;
    prefix = parts.at(0);
    const QStringList numbers = parts.at(1).split('.', Qt::KeepEmptyParts);
    if (numbers.size() < 3)
        return false;
    major = numbers.at(0).toInt(nullptr, 10);
    minor = numbers.at(1).toInt(nullptr, 10);
    patch = numbers.at(2).toInt(nullptr, 10);
    qDebug() << "SDK Version:" << prefix << "Major:" << major << "Minor:" << minor << "Patch"
             << patch;
    return true;
}

}  // namespace online
