// Facts about the operating system the application runs on.
#include "OSHelp.h"

#include <QSysInfo>

namespace ternvale {

QString OSHelp::getIconExtension()
{
    return QSysInfo::productType() == QLatin1String("windows") ? QStringLiteral("ico") : QStringLiteral("icns");
}

}  // namespace ternvale
