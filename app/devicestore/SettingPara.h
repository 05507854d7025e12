// The value record of the system settings dialog: the UI settings followed by the system record
// of parameter set 0. The dialog shows a copy and hands the confirmed copy back to its caller,
// which stores both parts.
#pragma once

#include "foundation/UiParam.h"

#include "qovlink/qovSysParam.h"

struct SettingPara : UiParam {
    SettingPara() = default;
    SettingPara(const UiParam& ui, const QovSysParam& sys) : UiParam(ui), sysPar(sys) {}

    QovSysParam sysPar;
};
