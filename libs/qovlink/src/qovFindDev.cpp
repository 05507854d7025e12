// The card finder's flags.
#include "qovlink/qovFindDev.h"

QovFindDev* QovFindDev::instance() {
    static QovFindDev finder;
    return &finder;
}
