// Controller parameter entries: their defaults, storage and the named lookups of the list.
#include "qovlink/qovTolmParam.h"

#include "qovRecordIo.h"
#include "qovlink/qovError.h"

namespace {

// Power maps of a new entry: the source reaches 10 % at the lowest setting and 97 % at the top.
constexpr PowerMap kEntryPowerMap{10.f, 15.f, 20.f, 30.f, 40.f, 50.f, 60.f, 70.f, 80.f, 90.f, 97.f};

}  // namespace

// An entry starts from the board record's defaults with the changes the SDK ships with.
QovTolmParam::QovTolmParam() {
    laserParam.co2Par.powerMap = kEntryPowerMap;
    laserParam.fiberPar.powerMap = kEntryPowerMap;
    laserParam.mopaPar.powerMap = kEntryPowerMap;
    laserParam.yagPar.leakType = kLaserLeak;
    laserParam.yagPar.moOnTime = 0;
    laserParam.yagPar.moOffTime = 0;
    laserParam.uvPar.leakType = kLaserLeak;
    laserParam.uvPar.moOnTime = 0;
    laserParam.uvPar.moOffTime = 0;
    for (GpoPar* out : {&ioParam.markEndGpo, &ioParam.markingGpo, &ioParam.markLightGpo, &ioParam.redLightGpo})
        out->bLevel = true;
    tolmExtParam.IOExtPara.laserSourceGpo.bLevel = true;
}

template <class Io>
SdkError QovTolmParam::fields(Io& io) {
    SERI_KEY(io.base(static_cast<TolmParam&>(*this)));
    SERI_KEY(io.value("parName", parName));
    SERI_KEY(io.record("tolmExtParam", tolmExtParam));
    // The machine options stop the entry on any answer but go on.
    QOV_KEY_UNLESS_CONTINUE(io.value("IsradioDoor", IsradioDoor));
    QOV_KEY_UNLESS_CONTINUE(io.value("IsRotMove", IsRotMove));
    QOV_KEY_UNLESS_CONTINUE(io.value("IsRoller", IsRoller));
    QOV_KEY_UNLESS_CONTINUE(io.value("IsClamp", IsClamp));
    QOV_KEY_UNLESS_CONTINUE(io.value("IsAxisZ", IsAxisZ));
    return 0;
}
QOV_RECORD_IO(QovTolmParam)

void QovTolmParam::syncExtParam() { extParams.setExtParam(tolmExtParam); }

QovTolmParamArray::QovTolmParamArray(int count) {
    resize(count >= 2 ? static_cast<size_t>(count) : 1);
    front().parName = kDefaultName;
}

int QovTolmParamArray::indexOf(const std::string& name) const {
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].parName == name) return static_cast<int>(i);
    }
    return -1;
}

const QovTolmParam& QovTolmParamArray::getParam(const std::string& name) const {
    int i = indexOf(name);
    return i >= 0 ? (*this)[static_cast<size_t>(i)] : front();
}

QovTolmParam& QovTolmParamArray::getParam(const std::string& name) {
    int i = indexOf(name);
    return i >= 0 ? (*this)[static_cast<size_t>(i)] : front();
}

SdkError QovTolmParamArray::setParam(const QovTolmParam& entry) {
    int i = indexOf(entry.parName);
    if (i >= 0) (*this)[static_cast<size_t>(i)] = entry;
    else push_back(entry);
    return 0;
}

SdkError QovTolmParamArray::setDefaultParam(const QovTolmParam& entry) {
    front() = entry;
    front().parName = kDefaultName;
    return 0;
}

SdkError QovTolmParamArray::removeParam(const std::string& name) {
    if (name == front().parName) return qovlink::kDefaultEntryRemoval;
    int i = indexOf(name);
    if (i >= 0) erase(begin() + i);
    return 0;
}

void QovTolmParamArray::clear() { erase(begin() + 1, end()); }

// A failure is reported by the list read and once more here, as every list of a set does.
SdkError QovTolmParamArray::load(const SeriObject& obj) {
    return utils::passOrAbort(utils::passOrAbort(qovlink::reloadList(*this, obj, 1)));
}

SdkError QovTolmParamArray::save(SeriObject& obj) const {
    return utils::passOrAbort(ParamArray<QovTolmParam>::save(obj));
}
