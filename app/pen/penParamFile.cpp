/*
 * Converts a pen table to a JSON array and back. Export builds one object per pen with penObject()
 * and replaces the target file in one step. Import parses the whole file before it changes a pen,
 * then readPen() fills the existing pens by position, with power and frequency held to a
 * PenValueLimits. penObject() and readPen() must use the same keys: a key renamed in only one of
 * them comes back as the default value.
 */
#include "penParamFile.h"

#include "penText.h"

#include "qovlink/qovParamMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>
#include <cstdint>

// Only the frequency range depends on the record: type 2 reads the fiber values and type 3 the
// mopa values. Other types keep 0 to 2000, and power stays at 0 to 100 for all.
PenValueLimits PenValueLimits::of(const QovTolmParam& controller)
{
    PenValueLimits limits;
    const QovLaserExtParam& ext = controller.tolmExtParam.laserExtPara;
    switch (int(controller.laserParam.laserType)) {
    case 2:
        limits.minFreq = ext.fiber.fMinPWMFreq;
        limits.maxFreq = ext.fiber.fMaxPWMFreq;
        break;
    case 3:
        limits.minFreq = ext.mopa.fMinPWMFreq;
        limits.maxFreq = ext.mopa.fMaxPWMFreq;
        break;
    default:
        break;
    }
    // A record whose range is upside down keeps the editor's range rather than refuse all.
    if (!(limits.minFreq <= limits.maxFreq)) {
        // The test is written as not (min <= max), so a bound that is NaN lands here as well.
        // std::clamp() in readPen() needs a lower bound that does not exceed the upper one. A
        // record with 80 to 20 thus gives 0 to 2000.
        limits.minFreq = 0.0;
        limits.maxFreq = 2000.0;
    }
    return limits;
}

// Default arguments are evaluated at each call, so an import without explicit limits reads the
// record as it is stored at that moment.
PenValueLimits PenValueLimits::fromStore()
{
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    return of(set.tolmPars.getParam(QovTolmParamArray::kDefaultName));
}

namespace {

QJsonObject penObject(const QovPenParam& p)
{
    QJsonObject o;
    o["penId"] = p.penId;
    o["penName"] = pentext::name(p);
    o["bEnable"] = p.bEnable;
    o["markCount"] = p.markCount;
    o["runSpeed"] = double(p.runSpeed);
    o["laserPower"] = p.laserPower;
    o["effectWaitTime"] = p.effectWaitTime;
    o["current"] = double(p.current);
    o["laserFreq"] = double(p.laserFreq);
    o["pulseWidth"] = double(p.pulseWidth);
    o["mopaPulse"] = p.mopaPulse;
    o["openDelay"] = p.openDelay;
    o["shutDelay"] = p.shutDelay;
    o["endDelay"] = p.endDelay;
    o["cornerDelay"] = p.cornerDelay;
    o["bChangeCornerDelay"] = p.bChangeCornerDelay;
    o["pointTime"] = p.pointTime;
    o["openBehind"] = p.openBehind;
    o["jumpSpeed"] = double(p.jumpSpeed);
    o["jumpMinDelay"] = p.jumpMinDelay;
    o["jumpMaxDelay"] = p.jumpMaxDelay;
    o["jumpMaxDist"] = double(p.jumpMaxDist);
    // The two penExt values lie flat beside the others, not in a nested object, and readPen()
    // looks for them there.
    o["LightId"] = p.penExt.LightId;
    o["SpeedPer"] = p.penExt.SpeedPer;
    return o;
}

// Whole numbers only (1.5 is not an integer), within 32 bits; otherwise the default.
int32_t readInt(const QJsonObject& o, const char* key, int32_t def)
{
    // A missing key yields an undefined value, which is no double, so it takes the same way out as
    // a wrong type.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return def;
    const double d = v.toDouble();
    if (d < double(INT32_MIN) || d > double(INT32_MAX))
        return def;
    return v.toInt(def);
}

bool readBool(const QJsonObject& o, const char* key, bool def)
{
    // Only JSON true and false count; 1 or "true" gives the default.
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : def;
}

// Any number, stored in single precision.
float readFloat(const QJsonObject& o, const char* key, float def)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? float(v.toDouble()) : def;
}

// The pen's values from o; keys o lacks take the values of a newly made pen. The dot, step,
// wobble and focus settings and the extension holder stay as they were.
void readPen(const QJsonObject& o, const PenValueLimits& limits, QovPenParam& p)
{
    // The defaults come from a fresh pen and not from p, so the previous value of a listed field
    // does not survive when its key is missing.
    const QovPenParam d;
    p.penId = readInt(o, "penId", d.penId);
    const QJsonValue name = o.value(QLatin1String("penName"));
    pentext::setName(p, name.isString() ? name.toString() : pentext::name(d));
    p.bEnable = readBool(o, "bEnable", d.bEnable);
    p.markCount = readInt(o, "markCount", d.markCount);
    p.runSpeed = readFloat(o, "runSpeed", d.runSpeed);
    // 150 becomes 100 and -5 becomes 0 with the usual limits. The default is clamped too.
    p.laserPower = std::clamp(readInt(o, "laserPower", d.laserPower), limits.minPower, limits.maxPower);
    p.effectWaitTime = readInt(o, "effectWaitTime", d.effectWaitTime);
    p.current = readFloat(o, "current", d.current);
    // Widened to double because the limits are doubles and std::clamp() takes one type, then
    // narrowed again for the record.
    p.laserFreq = float(std::clamp(double(readFloat(o, "laserFreq", d.laserFreq)), limits.minFreq, limits.maxFreq));
    p.pulseWidth = readFloat(o, "pulseWidth", d.pulseWidth);
    p.mopaPulse = readInt(o, "mopaPulse", d.mopaPulse);
    p.openDelay = readInt(o, "openDelay", d.openDelay);
    p.shutDelay = readInt(o, "shutDelay", d.shutDelay);
    p.endDelay = readInt(o, "endDelay", d.endDelay);
    p.cornerDelay = readInt(o, "cornerDelay", d.cornerDelay);
    p.bChangeCornerDelay = readBool(o, "bChangeCornerDelay", d.bChangeCornerDelay);
    p.pointTime = readInt(o, "pointTime", d.pointTime);
    p.openBehind = readInt(o, "openBehind", d.openBehind);
    p.jumpSpeed = readFloat(o, "jumpSpeed", d.jumpSpeed);
    p.jumpMinDelay = readInt(o, "jumpMinDelay", d.jumpMinDelay);
    p.jumpMaxDelay = readInt(o, "jumpMaxDelay", d.jumpMaxDelay);
    p.jumpMaxDist = readFloat(o, "jumpMaxDist", d.jumpMaxDist);
    p.penExt.LightId = readInt(o, "LightId", d.penExt.LightId);
    p.penExt.SpeedPer = readInt(o, "SpeedPer", d.penExt.SpeedPer);
}

}  // namespace

int penParamExport(QovPenArray& pens, const QString& path)
{
    QJsonArray array;
    for (const QovPenParam& p : pens)
        array.append(penObject(p));
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // QSaveFile writes to a temporary file, and commit() puts it in place of the target. Returning
    // before that discards it, so an earlier export stays whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    const qint64 written = file.write(text);
    if (written != text.size() || !file.commit())
        return 0;
    // Even an empty table produces brackets, so a result of 0 can only mean failure.
    return int(written);
}

int penParamImport(QovPenArray& pens, const QString& path, const PenValueLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "could't open projects json";
        return 0;
    }
    const QByteArray text = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical() << "Failed to parse JSON:" << error.errorString();
        return 0;
    }
    if (!doc.isArray()) {
        qCritical() << "Received JSON is not an object.";
        return 0;
    }
    const QJsonArray array = doc.array();
    // The shorter side decides: a file of 40 objects fills a table of 32, and a file of 5 changes
    // pens 0 to 4 and leaves the rest.
    const int count = int(std::min<size_t>(size_t(array.size()), pens.size()));
    // An element that is not an object reads as an empty one. Its pen gets the defaults and is
    // still counted, which keeps later elements at their positions.
    for (int i = 0; i < count; ++i)
        readPen(array.at(i).toObject(), limits, pens[size_t(i)]);
    return count;
}
