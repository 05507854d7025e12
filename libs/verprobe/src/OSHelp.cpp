// What the library asks of the operating system.
#include "OSHelp.h"

#include <QLocale>
#include <QSysInfo>

namespace ternvale {
inline namespace verprobe {

QString OSHelp::getIconExtension()
{
    return isWindowsOS() ? QStringLiteral("ico") : QStringLiteral("icns");
}

bool OSHelp::isWindowsOS()
{
    return QSysInfo::productType() == QLatin1String("windows");
}

bool OSHelp::isChineseOS()
{
    return QLocale().language() == QLocale::Chinese;
}

}  // namespace verprobe
}  // namespace ternvale
