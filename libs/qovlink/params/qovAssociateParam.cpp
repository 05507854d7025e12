// Storage of the association records of a parameter set.
#include "qovlink/qovAssociateParam.h"

#include "qovRecordIo.h"

template <class Io>
SdkError QovAssociateParam::fields(Io& io) {
    SERI_KEY(io.value("devName", devName));
    SERI_KEY(io.value("docName", docName));
    SERI_KEY(io.value("paramName", paramName));
    return 0;
}
QOV_RECORD_IO(QovAssociateParam)

// A failure is reported by the list read and once more here, as every list of a set does.
SdkError QovAssociateParamArray::load(const SeriObject& obj) {
    return utils::passOrAbort(utils::passOrAbort(qovlink::reloadList(*this, obj)));
}

SdkError QovAssociateParamArray::save(SeriObject& obj) const {
    return utils::passOrAbort(ParamArray<QovAssociateParam>::save(obj));
}
