// What the library asks of the operating system.
#include "OSHelp.h"

#include <QLocale>

namespace ternvale {
inline namespace verprobe {

bool OSHelp::isChineseOS()
{
    return QLocale().language() == QLocale::Chinese;
}

}  // namespace verprobe
}  // namespace ternvale
