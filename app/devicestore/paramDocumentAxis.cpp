// One extension axis in the controller-memory document. "axset" uses short keys of its own; the
// long names of the axis record's files are not read.
#include "paramDocument.h"

#include "jsonFields.h"

using namespace device_store;

namespace {

// One key list for both directions: Io is AxisWriter or AxisReader, and the fields are modifiable
// references because the reader assigns through them. A new field needs just one line here.
template <class Io>
void settingFields(Io& io, AxisSetting& s)
{
    io.integer("axisId", s.axisId);
    io.boolean("axisEnable", s.axisEnable);
    io.boolean("bRevRot", s.bRevRot);
    io.boolean("bRotAxis", s.bRotAxis);
    io.integer("pitchPulse", s.pitchPulse);
    io.number("screwPitch", s.screwPitch);
    io.number("maxRunS", s.maxRunSpeed);
    io.number("maxStartS", s.maxStartSpeed);
    io.number("maxAccS", s.maxAccSpeed);
    io.boolean("zEnable", s.zeroEnable);
    io.boolean("zRevert", s.zeroRevert);
    io.integer("zSignal", s.zeroSignal);
    io.number("zStartS", s.zeroStartSpeed);
    io.number("zRunS", s.zeroRunSpeed);
    io.number("zAcc", s.zeroAcc);
    io.number("zOffset", s.zeroOffset);
    io.number("zPreciseRunS", s.zeroPreciseRunSpeed);
    io.integer("zOrder", s.zeroOrder);
    io.integer("zTimeout", s.zeroTimeout);
    io.boolean("lEnable", s.limitEnable);
    io.number("lLeftP", s.limitLeftPosition);
    io.number("lRightP", s.limitRightPosition);
    io.integer("signalVT", s.signalValidType);
    io.integer("leftLVT", s.leftLimitValidType);
    io.integer("rightLVT", s.rightLimitValidType);
    io.number("gearRatio", s.gearRatio);
    io.number("gapCompensate", s.gapCompensate);
}

// These keys sit beside "axset" in the axis object, so none of them may take that name.
template <class Io>
void axisFields(Io& io, ExtAxisPar& par)
{
    io.integer("mvMode", par.mvMode);
    io.number("startS", par.runData.startSpeed);
    io.number("runS", par.runData.runSpeed);
    io.number("accS", par.runData.accSpeed);
    io.boolean("bPreciseZ", par.runData.bPreciseZero);
}

// Holds a reference, so the object it fills must outlive it.
struct AxisWriter {
    QJsonObject& json;
    void boolean(const char* key, bool& v) { json.insert(QLatin1String(key), v); }
    void integer(const char* key, int32_t& v) { json.insert(QLatin1String(key), v); }
    void number(const char* key, float& v) { json.insert(QLatin1String(key), double(v)); }
};

// Assigns on every call: a missing key sets false or 0 and does not keep the old value.
struct AxisReader {
    const QJsonObject& json;
    void boolean(const char* key, bool& v) { v = readBool(json, key); }
    void integer(const char* key, int32_t& v) { v = readInt(json, key); }
    void number(const char* key, float& v) { v = readFloat(json, key); }
};

}  // namespace

// The axis is taken by value since the shared lists need modifiable fields.
void AxisToJson(QJsonObject& json, ExtAxisPar par)
{
    AxisWriter axis{json};
    axisFields(axis, par);
    QJsonObject setting;
    AxisWriter settingWriter{setting};
    settingFields(settingWriter, par.setting);
    // Inserted only once it is filled, because insert stores a copy and later additions to the
    // local object would not show up in json.
    json.insert("axset", setting);
}

void ObjToAxis(QJsonObject& json, ExtAxisPar& par)
{
    AxisReader axis{json};
    axisFields(axis, par);
    // Kept in a local because the reader only refers to it. Without "axset" it is empty, and each
    // field listed in settingFields becomes false or 0, gearRatio included.
    const QJsonObject setting = readObject(json, "axset");
    AxisReader settingReader{setting};
    settingFields(settingReader, par.setting);
}
