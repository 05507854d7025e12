// A complete SDK parameter set: controller entries, pens, system parameters, the control data
// of a marking job, associations and the settings of the axis-marking modes, as one record.
#pragma once

#include "qovlink/m2jPar.h"
#include "qovlink/qovAssociateParam.h"
#include "qovlink/qovExtMarkerParam.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovPenParam.h"
#include "qovlink/qovSysParam.h"
#include "qovlink/qovTolmParam.h"

class QovParam {
public:
    static constexpr int kPens = 32;

    QovTolmParamArray tolmPars;
    QovPenArray penPars{kPens};
    QovSysParam sysPar;
    QovMarkCtrlData ctrlData;
    QovAssociateParamArray associatePars;
    M2JPar mjPar;
    QovPenArray defalutPenPars{kPens};  // the pens a new document starts with
    QovExtMarkerParam extMarkerPar;

    // One nested object per member. A load does not reset first: members the object lacks
    // keep their values.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
