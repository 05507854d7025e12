// For tests of what the program opens only on first use: whether a library is mapped into this
// process yet.
#pragma once

#include <QByteArray>
#include <QFile>

namespace app_test {

// Whether a library whose file name starts with name is mapped into this process.
inline bool mapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(QByteArray("/") + name);
}

}  // namespace app_test
