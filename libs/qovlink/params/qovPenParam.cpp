// Storage of the SDK's pens and their conversion for marking.
#include "qovlink/qovPenParam.h"

#include "qovRecordIo.h"

template <class Io>
SdkError QovPenExtParam::fields(Io& io) {
    SERI_KEY(io.value("LightId", LightId));
    SERI_KEY(io.value("SpeedPer", SpeedPer));
    return 0;
}

QOV_RECORD_IO(QovPenExtParam)

// The SDK's pen defaults differ from the library's in speed, pulse width and jump delay.
QovPenParam::QovPenParam() {
    runSpeed = 1000.0f;
    pulseWidth = 1.0f;
    jumpMinDelay = 300;
}

// The SDK values come first; whatever they meet has been reported and does not stop the pen.
SdkError QovPenParam::load(const SeriObject& obj) {
    penExt.load(obj);
    return utils::passOrAbort(PenParam::load(obj));
}

SdkError QovPenParam::save(SeriObject& obj) const {
    penExt.save(obj);
    return utils::passOrAbort(PenParam::save(obj));
}

void QovPenParam::setExtToExtParam() { extParam.setExtParam(penExt); }

QovPenArray::QovPenArray(int count) {
    if (count <= 0) return;
    resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) (*this)[static_cast<size_t>(i)].penId = i;
}

SdkError QovPenArray::load(const SeriObject& obj) { return utils::passOrAbort(qovlink::reloadList(*this, obj)); }

PenArray QovPenArray::toPenArray() const {
    PenArray pens;
    pens.reserve(size());
    for (const QovPenParam& pen : *this) {
        pens.push_back(pen);  // the library part, its extension holder cloned
        pens.back().extParam.setExtParam(pen.penExt);
    }
    return pens;
}

void QovPenArray::setExtToExtParam() {
    for (QovPenParam& pen : *this) pen.setExtToExtParam();
}
