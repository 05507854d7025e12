// The galvo and laser sections of the controller-memory document.
#include "paramDocument.h"

#include "jsonFields.h"

using namespace device_store;

namespace {

// An element that is not a number becomes 0, which the range check of paramDocumentProblem
// accepts.
float mapEntry(const QJsonValue& value) { return float(value.toDouble(0.0)); }
// An element that is not a whole number becomes -1. The writer stores pins as doubles, which toInt
// accepts when they are whole: 1.0 reads as 1, while 1.5 or a text reads as -1.
int8_t pinEntry(const QJsonValue& value) { return int8_t(value.toInt(-1)); }

// Keys of the laser blocks: one visitor per block, used by the writer and the reader alike so
// that the two can never disagree on a key.
template <class Io>
void co2Fields(Io& io, LaserParamCO2& p)
{
    io.boolean("pwmEnable", p.pwmEnable);
    io.boolean("preionEnable", p.preionEnable);
    io.integer("preionPw", p.preionPw);
    io.number("preionFreq", p.preionFreq);
    io.boolean("fpsEnable", p.fpsEnable);
    io.number("fpsStartPower", p.fpsStartPower);
    io.number("fpsPowerStep", p.fpsPowerStep);
    // Maps differ from the other fields on reading: a missing or short array leaves the remaining
    // entries as the set had them.
    io.table("powerMap", p.powerMap);
    io.boolean("daEnable", p.daEnable);
    io.table("daPowerMap", p.daPowerMap);
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
}

// The key names repeat those of other blocks, such as "pwmEnable" or "leakType". They do not
// collide because laserBlocks gives each block an object of its own.
template <class Io>
void yagFields(Io& io, LaserParamYAG& p)
{
    io.boolean("pwmEnable", p.pwmEnable);
    io.boolean("pwmPulseInverse", p.pwmPulseInverse);
    io.boolean("fpsEnable", p.fpsEnable);
    io.boolean("fpsEndOpenPwm", p.fpsEndOpenPwm);
    io.integer("fpsTime", p.fpsTime);
    io.boolean("daEnable", p.daEnable);
    io.table("daCurrentMap", p.daCurrentMap);
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
}

// Has the fields of the YAG block plus powerEnable.
template <class Io>
void uvFields(Io& io, LaserParamUV& p)
{
    io.boolean("pwmEnable", p.pwmEnable);
    io.boolean("pwmPulseInverse", p.pwmPulseInverse);
    io.boolean("powerEnable", p.powerEnable);
    io.boolean("fpsEnable", p.fpsEnable);
    io.boolean("fpsEndOpenPwm", p.fpsEndOpenPwm);
    io.integer("fpsTime", p.fpsTime);
    io.boolean("daEnable", p.daEnable);
    io.table("daCurrentMap", p.daCurrentMap);
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
}

template <class Io>
void fiberFields(Io& io, LaserParamFiber& p)
{
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
    io.table("powerMap", p.powerMap);
}

// "pwe" is the MOPA pulse-width flag of the laser extension, not a field of the block.
template <class Io>
void mopaFields(Io& io, LaserParamMopa& p, bool& pulseWidthEnable)
{
    // The flag arrives as a separate reference, so reading this block also changes the laser
    // extension of the record, outside laserParam.
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
    io.boolean("pwe", pulseWidthEnable);
    io.table("powerMap", p.powerMap);
}

// Carries two leak types under separate keys, "daLeakType" and "leakType"; mixing them up would
// still compile, since both have the same type.
template <class Io>
void qcwFields(Io& io, LaserParamQCW& p)
{
    io.boolean("pwmEnable", p.pwmEnable);
    io.boolean("daEnable", p.daEnable);
    io.table("daPowerMap", p.daPowerMap);
    io.number("daDelay", p.daDelay);
    io.leak("daLeakType", p.daLeakType);
    io.leak("leakType", p.leakType);
    io.integer("moOnTime", p.moOnTime);
    io.integer("moOffTime", p.moOffTime);
}

// Collects one laser block in an object of its own, which LaserToObj then inserts under the
// block's key. Enumerators are stored as their numbers, so renumbering LeakType would change the
// meaning of documents already stored.
struct LaserWriter {
    QJsonObject json;
    void boolean(const char* key, bool& v) { json.insert(QLatin1String(key), v); }
    void integer(const char* key, int32_t& v) { json.insert(QLatin1String(key), v); }
    void leak(const char* key, LeakType& v) { json.insert(QLatin1String(key), int(v)); }
    void number(const char* key, float& v) { json.insert(QLatin1String(key), double(v)); }
    void table(const char* key, PowerMap& v) { json.insert(QLatin1String(key), tableToArray(v)); }
};

// Holds the section by value, so it can be built straight from the temporary that readObject
// returns.
struct LaserReader {
    QJsonObject json;
    void boolean(const char* key, bool& v) { v = readBool(json, key); }
    void integer(const char* key, int32_t& v) { v = readInt(json, key); }
    void leak(const char* key, LeakType& v) { v = LeakType(readInt(json, key)); }
    void number(const char* key, float& v) { v = readFloat(json, key); }
    // With three elements in the array, entries 0 to 2 are replaced and the others stay; with no
    // array at all the whole map stays.
    void table(const char* key, PowerMap& v) { readTable(json, key, v, mapEntry); }
};

// The laser blocks, each under its key.
template <class Io, class Section>
void laserBlocks(QovTolmParam& param, Section section)
{
    // Io has to be named by the caller, as it cannot be deduced; Section is deduced from the
    // lambda. For each block, section gets the key and a function that runs the block's field list
    // on an Io, so the caller decides what happens before and after the fields. All six blocks are
    // visited whatever the laser type, which keeps the settings of the types not in use.
    LaserParam& laser = param.laserParam;
    section("co2Par", [&](Io& io) { co2Fields(io, laser.co2Par); });
    section("yagPar", [&](Io& io) { yagFields(io, laser.yagPar); });
    section("uvPar", [&](Io& io) { uvFields(io, laser.uvPar); });
    section("fiberPar", [&](Io& io) { fiberFields(io, laser.fiberPar); });
    section("mopaPar",
            [&](Io& io) { mopaFields(io, laser.mopaPar, param.tolmExtParam.laserExtPara.mopa.bPulseWidthEnable); });
    section("qcwPar", [&](Io& io) { qcwFields(io, laser.qcwPar); });
}

}  // namespace

// The keys are repeated by hand in ObjToGalvo, so both lists have to change together.
void GalvoToObj(QovTolmParam& param, QJsonObject& json)
{
    const GalvoParam& g = param.galvoParam;
    json.insert("galvoSize", g.galvoSize);
    json.insert("workSizeW", g.workSize.x);
    json.insert("workSizeH", g.workSize.y);
    json.insert("nResolution", g.nResolution);
    json.insert("nMdR", g.nHalfRange);
    json.insert("fRR", g.halfRangeSquare);
    json.insert("offsetX", g.offset.x);
    json.insert("offsetY", g.offset.y);
    json.insert("rotateAngle", double(g.rotateAngle));
    json.insert("rotateCenterX", g.rotateCenter.x);
    json.insert("rotateCenterY", g.rotateCenter.y);
    json.insert("bXYFlip", g.bXYFlip);
    json.insert("bXInvert", g.bXInvert);
    json.insert("bYInvert", g.bYInvert);
    // The box correction gets a nested object under "GalvoBox", which ObjToGalvo looks up by the
    // same name.
    QJsonObject box;
    box.insert("bucketX", g.boxCorPar.bucketX);
    box.insert("bucketY", g.boxCorPar.bucketY);
    box.insert("prrlX", g.boxCorPar.prrlX);
    box.insert("prrlY", g.boxCorPar.prrlY);
    box.insert("trapeX", g.boxCorPar.trapeX);
    box.insert("trapeY", g.boxCorPar.trapeY);
    box.insert("scaleX", g.boxCorPar.scaleX);
    box.insert("scaleY", g.boxCorPar.scaleY);
    json.insert("GalvoBox", box);
}

// nMdR and fRR are stored as they come: nothing is derived from them or from the resolution.
void ObjToGalvo(QJsonObject& json, QovTolmParam& param)
{
    // Values are taken without any check; field size, work area and resolution are judged
    // afterwards by paramDocumentProblem. A missing section sets them to 0, which is refused
    // there.
    GalvoParam& g = param.galvoParam;
    g.galvoSize = readDouble(json, "galvoSize");
    g.workSize = {readDouble(json, "workSizeW"), readDouble(json, "workSizeH")};
    g.nResolution = readInt(json, "nResolution");
    g.nHalfRange = readInt(json, "nMdR");
    g.halfRangeSquare = readDouble(json, "fRR");
    g.offset = {readDouble(json, "offsetX"), readDouble(json, "offsetY")};
    g.rotateAngle = readFloat(json, "rotateAngle");
    g.rotateCenter = {readDouble(json, "rotateCenterX"), readDouble(json, "rotateCenterY")};
    g.bXYFlip = readBool(json, "bXYFlip");
    g.bXInvert = readBool(json, "bXInvert");
    g.bYInvert = readBool(json, "bYInvert");
    // Without "GalvoBox" all eight values become 0, the two scales included.
    const QJsonObject box = readObject(json, "GalvoBox");
    g.boxCorPar.bucketX = readDouble(box, "bucketX");
    g.boxCorPar.bucketY = readDouble(box, "bucketY");
    g.boxCorPar.prrlX = readDouble(box, "prrlX");
    g.boxCorPar.prrlY = readDouble(box, "prrlY");
    g.boxCorPar.trapeX = readDouble(box, "trapeX");
    g.boxCorPar.trapeY = readDouble(box, "trapeY");
    g.boxCorPar.scaleX = readDouble(box, "scaleX");
    g.boxCorPar.scaleY = readDouble(box, "scaleY");
}

void LaserToObj(QovTolmParam& param, QJsonObject& json)
{
    LaserParam& laser = param.laserParam;
    // The type is stored as the number of its enumerator, so the values of LaserType must stay as
    // they are for stored documents to keep their meaning.
    json.insert("Street", int(laser.laserType));
    QJsonObject check;
    check.insert("bEnable", laser.checkPar.bEnable);
    check.insert("pinState", tableToArray(laser.checkPar.pinState));
    json.insert("checkPar", check);
    // The fields argument is a different lambda type for each block, hence the generic parameter.
    // The writer must be filled before the insert, which copies its object.
    laserBlocks<LaserWriter>(param, [&](const char* key, auto fields) {
        LaserWriter w;
        fields(w);
        json.insert(QLatin1String(key), w.json);
    });
}

void ObjToLaser(QJsonObject& json, QovTolmParam& param)
{
    LaserParam& laser = param.laserParam;
    // Any stored number is cast here, even one that names no laser; recordProblem refuses such a
    // value after the document has been applied.
    laser.laserType = LaserType(readInt(json, "Street"));
    const QJsonObject check = readObject(json, "checkPar");
    laser.checkPar.bEnable = readBool(check, "bEnable");
    // Pins past the end of the stored array keep their state, so a document without "pinState"
    // changes none of them.
    readTable(check, "pinState", laser.checkPar.pinState, pinEntry);
    laserBlocks<LaserReader>(param, [&](const char* key, auto fields) {
        // A missing block gives an empty reader: its flags become false and its numbers 0, while
        // its power maps stay as they were. The reader needs a name because the field lists take
        // it by modifiable reference.
        LaserReader r{readObject(json, key)};
        fields(r);
    });
}
