// The device before the marking side is attached to it.
#include "qovlink/qovDev.h"

bool QovDev::isValid() const { return false; }

std::string QovDev::cardIdent() const { return {}; }
