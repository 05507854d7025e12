/*
 * Keeps one float in the application's settings as text: reading it back checks the range, and
 * restoring it writes to parameter set 0 only if the value differs from the one already there.
 */
#include "widthFactorStore.h"

#include "foundation/iniConfig.h"
#include "qovlink/qovParamMgr.h"

namespace axismark {

namespace {
const char* const kGroup = "RotMove";
const char* const kKey = "WidthFactor";
}  // namespace

float storedWidthFactor(float fallback)
{
    bool ok = false;
    const float value = ternvale::AppIni_Get(kGroup, kKey, QString()).toFloat(&ok);
    // Both limits are accepted: 10 is used, while 10.5 or unreadable text gives the fallback.
    return ok && value >= 1.0f && value <= 10.0f ? value : fallback;
}

void storeWidthFactor(float factor) { ternvale::AppIni_Set(kGroup, kKey, QString::number(factor, 'g', 6)); }

void restoreWidthFactor()
{
    QovParamMgr* manager = QovParamMgr::instance();
    QovParam set = manager->getQovParam(0);
    const float factor = storedWidthFactor(set.extMarkerPar.rotMovePar.fWidthFactor);
    if (factor == set.extMarkerPar.rotMovePar.fWidthFactor)
        return;
    set.extMarkerPar.rotMovePar.fWidthFactor = factor;
    manager->setQovParam(set, 0);
}

}  // namespace axismark
