/*
 * Turns the two parameter sets into one JSON object, puts such an object back into them, and
 * judges whether the result is usable. Ports and the extension data are written and read by
 * walking shared key lists with a visitor, while red light, marking modes and single ports use
 * paired functions whose keys are kept in step by hand. Galvo, laser and axis sections go through
 * the helpers declared in the header. Applying checks nothing and changes the sets it is given, so
 * apply to copies first and keep them only if paramDocumentProblem then returns an empty text.
 */
#include "paramDocument.h"

#include "jsonFields.h"

#include <cmath>

using namespace device_store;

namespace {

// The one record of each set that travels; other records of the sets are neither written nor
// checked here.
const char* const kDefaultRecord = QovTolmParamArray::kDefaultName;

// The keys are repeated by hand in jsonToRed, so a field added or renamed here has to change there
// too, or it reads back as its default.
void redToJson(const RedlightParam& red, QJsonObject& json)
{
    json.insert("outlineType", red.outlineType);
    json.insert("speed", double(red.speed));
    json.insert("bInnerSrc", red.bInnerSrc);
    json.insert("focusOffsetX", red.focusOffset.x);
    json.insert("focusOffsetY", red.focusOffset.y);
    json.insert("offsetX", red.offset.x);
    json.insert("offsetY", red.offset.y);
    json.insert("scaleX", red.scale.x);
    json.insert("scaleY", red.scale.y);
}

// Every field is overwritten, even from an empty section: a document without "b_Red" leaves set 1
// with speed 0 and a scale of 0 by 0, not with its earlier values.
void jsonToRed(const QJsonObject& json, RedlightParam& red)
{
    red.outlineType = readInt(json, "outlineType");
    red.speed = readFloat(json, "speed");
    red.bInnerSrc = readBool(json, "bInnerSrc");
    red.focusOffset = {readDouble(json, "focusOffsetX"), readDouble(json, "focusOffsetY")};
    red.offset = {readDouble(json, "offsetX"), readDouble(json, "offsetY")};
    red.scale = {readDouble(json, "scaleX"), readDouble(json, "scaleY")};
}

// Takes the port by value because GpoParToJson asks for a modifiable reference.
QJsonObject gpoObject(GpoPar par)
{
    QJsonObject json;
    GpoParToJson(par, json);
    return json;
}
QJsonObject gpiObject(GpiPar par)
{
    QJsonObject json;
    GpiParToJson(par, json);
    return json;
}
// The section gets a named object because JsonToGpoPar takes a modifiable reference, which cannot
// bind to a temporary. A missing section arrives empty, so the port ends up disabled, with index
// -1 and times of 0.
void readGpo(const QJsonObject& parent, const char* key, GpoPar& par)
{
    QJsonObject json = readObject(parent, key);
    JsonToGpoPar(par, json);
}
void readGpi(const QJsonObject& parent, const char* key, GpiPar& par)
{
    QJsonObject json = readObject(parent, key);
    JsonToGpiPar(par, json);
}

// The extended ports, each under the name of its field.
template <class Visit>
void visitExtendedPorts(QovIOPortExtParam& io, Visit visit)
{
    // Each key is both written and looked up through this list, so its spelling is part of the
    // stored form: after renaming "fcousGpi", documents already on controllers would read that
    // port as disabled with index -1.
    visit("doorGpi", io.doorGpi);
    visit("pauseMarkGpi", io.pauseMarkGpi);
    visit("startMarkGpi", io.startMarkGpi);
    visit("startRedlightGpi", io.startRedlightGpi);
    visit("laserReadyGpi", io.laserReadyGpi);
    visit("fcousGpi", io.fcousGpi);
    visit("flameGpi", io.flameGpi);
    visit("fcousFailGpi", io.fcousFailGpi);
    visit("stopMarkGpo", io.stopMarkGpo);
    visit("laserPowerGpo", io.laserPowerGpo);
    visit("laserReadyGpo", io.laserReadyGpo);
    visit("laserAlarmGpo", io.laserAlarmGpo);
    visit("fcous1Gpo", io.fcous1Gpo);
    visit("buzzerGpo", io.buzzerGpo);
    visit("laserSourceGpo", io.laserSourceGpo);
    // The keys count from 0: "stopMarkGpi_0", "stopMarkGpi_1" and so on. The text lives in a
    // temporary that ends with the statement, so a visitor may use the key during the call but
    // must not keep the pointer.
    for (size_t i = 0; i < QovIOPortExtParam::kStopInputs; ++i)
        visit(QStringLiteral("stopMarkGpi_%1").arg(i).toLatin1().constData(), io.stopMarkGpi[i]);
}

template <class Visit>
void visitBasicPorts(IOParam& io, Visit visit)
{
    visit("EndGpo", io.markEndGpo);
    visit("ingGpo", io.markingGpo);
    visit("LightGpo", io.markLightGpo);
    visit("RGpo", io.redLightGpo);
    visit("Gpi", io.triggerMarkGpi);
}

// Stores each visited port as a nested object. The type of the field selects the overload, so one
// key list can mix outputs and inputs. Visitors are passed by value, yet a copy still fills the
// same object because it holds a reference.
struct PortWriter {
    QJsonObject& json;
    void operator()(const char* key, GpoPar& par) const { json.insert(QLatin1String(key), gpoObject(par)); }
    void operator()(const char* key, GpiPar& par) const { json.insert(QLatin1String(key), gpiObject(par)); }
};
// Counterpart of PortWriter. It refers to the section without owning it, and applyParamDocument
// passes a temporary section that lasts only for the visiting call, so a reader must not be kept
// longer.
struct PortReader {
    const QJsonObject& json;
    void operator()(const char* key, GpoPar& par) const { readGpo(json, key, par); }
    void operator()(const char* key, GpiPar& par) const { readGpi(json, key, par); }
};

// The three marking modes of the "ExtMark" section, written and read in place.
template <class Visit>
void visitModes(QovExtMarkerParam& ext, Visit visit)
{
    visit("rotMovePar", ext.rotMovePar);
    visit("rollerPar", ext.rollerPar);
    visit("clampPar", ext.clampPar);
}
template <class Visit>
void visitAxes(QovExtMarkerParam& ext, Visit visit)
{
    visit("rotMoveParExt", ext.rotMoveParExt);
    visit("rollerParExt", ext.rollerParExt);
    visit("clampParExt", ext.clampParExt);
    visit("axisZParExt", ext.axisZParExt);
}

// The same keys stand in readMode and have to be changed together. Widening a float to double is
// exact, so narrowing it again on reading gives the same value.
QJsonObject modeObject(const AxRotMoveCtrlData& mode)
{
    QJsonObject json;
    json.insert("axisId", mode.axisId);
    json.insert("nProjectType", mode.nProjectType);
    json.insert("fAccSpeed", double(mode.fAccSpeed));
    json.insert("fSpeedMotor", double(mode.fSpeedMotor));
    json.insert("fAccSpeedMotor", double(mode.fAccSpeedMotor));
    json.insert("fSpeedScan", double(mode.fSpeedScan));
    json.insert("fAccSpeedScan", double(mode.fAccSpeedScan));
    json.insert("fSamePosFilter", double(mode.fSamePosFilter));
    json.insert("fSharpArcFilter", double(mode.fSharpArcFilter));
    json.insert("fSpeedStep", double(mode.fSpeedStep));
    json.insert("bChangePower", mode.bChangePower);
    json.insert("bToZero", mode.bToZero);
    json.insert("bRedMarkToZero", mode.bRedMarkToZero);
    return json;
}

void readMode(const QJsonObject& json, AxRotMoveCtrlData& mode)
{
    mode.axisId = readInt(json, "axisId");
    mode.nProjectType = readInt(json, "nProjectType");
    mode.fAccSpeed = readFloat(json, "fAccSpeed");
    mode.fSpeedMotor = readFloat(json, "fSpeedMotor");
    mode.fAccSpeedMotor = readFloat(json, "fAccSpeedMotor");
    mode.fSpeedScan = readFloat(json, "fSpeedScan");
    mode.fAccSpeedScan = readFloat(json, "fAccSpeedScan");
    mode.fSamePosFilter = readFloat(json, "fSamePosFilter");
    mode.fSharpArcFilter = readFloat(json, "fSharpArcFilter");
    mode.fSpeedStep = readFloat(json, "fSpeedStep");
    mode.bChangePower = readBool(json, "bChangePower");
    mode.bToZero = readBool(json, "bToZero");
    mode.bRedMarkToZero = readBool(json, "bRedMarkToZero");
}

// Works on its own copy, because the visitors hand out modifiable references while
// buildParamDocument holds the set as const.
QJsonObject extMarkObject(QovExtMarkerParam ext)
{
    QJsonObject json;
    visitModes(ext, [&](const char* key, AxRotMoveCtrlData& mode) { json.insert(QLatin1String(key), modeObject(mode)); });
    visitAxes(ext, [&](const char* key, ExtAxisPar& axis) {
        QJsonObject axisJson;
        AxisToJson(axisJson, axis);
        json.insert(QLatin1String(key), axisJson);
    });
    return json;
}

// Modes and axes lie side by side in one section, so their keys must differ: "rollerPar" holds the
// mode and "rollerParExt" the axis.
void readExtMark(const QJsonObject& json, QovExtMarkerParam& ext)
{
    visitModes(ext, [&](const char* key, AxRotMoveCtrlData& mode) { readMode(readObject(json, key), mode); });
    visitAxes(ext, [&](const char* key, ExtAxisPar& axis) {
        QJsonObject axisJson = readObject(json, key);
        ObjToAxis(axisJson, axis);
    });
}

}  // namespace

// QJsonValue has no constructor for unsigned 32-bit numbers, and passing one directly would be
// ambiguous; the cast to qint64 settles which one is used.
void GpoParToJson(GpoPar& par, QJsonObject& json)
{
    json.insert("bEnable", par.bEnable);
    json.insert("index", par.index);
    json.insert("outTime", qint64(par.outTime));
    json.insert("delayMode", par.delayMode);
    json.insert("delayValue", qint64(par.delayValue));
}

void GpiParToJson(GpiPar& par, QJsonObject& json)
{
    json.insert("bEnable", par.bEnable);
    json.insert("index", par.index);
    json.insert("bLevel", par.bLevel);
    json.insert("fliterTime", qint64(par.fliterTime));
}

// A missing index reads as -1 and not as 0, so that an absent entry can be told from a stored
// index 0.
void JsonToGpoPar(GpoPar& par, QJsonObject& json)
{
    par.bEnable = readBool(json, "bEnable");
    par.index = readInt(json, "index", -1);
    par.outTime = uint32_t(readInt(json, "outTime"));
    par.delayMode = readInt(json, "delayMode");
    par.delayValue = uint32_t(readInt(json, "delayValue"));
}

void JsonToGpiPar(GpiPar& par, QJsonObject& json)
{
    par.bEnable = readBool(json, "bEnable");
    par.index = readInt(json, "index", -1);
    par.bLevel = readBool(json, "bLevel");
    par.fliterTime = uint32_t(readInt(json, "fliterTime"));
}

namespace device_store {

QJsonObject buildParamDocument(const QovParam& set0, const QovParam& set1)
{
    // Speeds, ports and extension data below come from set 0 alone; set 1 gives only its galvo,
    // laser and red light sections. The local copies also supply the modifiable records that the
    // section writers ask for.
    QovTolmParam red = set0.tolmPars.getParam(kDefaultRecord);
    QovTolmParam blue = set1.tolmPars.getParam(kDefaultRecord);
    QJsonObject root;

    QJsonObject speeds;
    speeds.insert("MaxS", red.tolmExtParam.markCtrlPara.galvMaxSpeed);
    speeds.insert("MinS", red.tolmExtParam.markCtrlPara.galvMinSpeed);
    root.insert("markCtrlPara", speeds);

    QJsonObject galvo;
    GalvoToObj(blue, galvo);
    root.insert("b_Galvo", galvo);
    // The root already holds its own copy of the first section, so the variable can be reused.
    // Starting empty keeps anything of set 1 out of the "r_" section.
    galvo = QJsonObject();
    GalvoToObj(red, galvo);
    root.insert("r_Galvo", galvo);

    QJsonObject laser;
    LaserToObj(blue, laser);
    root.insert("b_Laser", laser);
    laser = QJsonObject();
    LaserToObj(red, laser);
    root.insert("r_Laser", laser);

    QJsonObject light;
    redToJson(blue.redParam, light);
    root.insert("b_Red", light);
    light = QJsonObject();
    redToJson(red.redParam, light);
    root.insert("r_Red", light);

    QJsonObject io;
    visitBasicPorts(red.ioParam, PortWriter{io});
    root.insert("Io", io);
    QJsonObject exIo;
    visitExtendedPorts(red.tolmExtParam.IOExtPara, PortWriter{exIo});
    root.insert("ExIo", exIo);

    root.insert("ExtMark", extMarkObject(set0.extMarkerPar));
    return root;
}

void applyParamDocument(const QJsonObject& document, QovParam& set0, QovParam& set1)
{
    // Starting from the present records, not from fresh ones, is what preserves the fields the
    // document does not carry. The sections change these copies, which reach the sets only through
    // setParam at the end.
    QovTolmParam red = set0.tolmPars.getParam(kDefaultRecord);
    QovTolmParam blue = set1.tolmPars.getParam(kDefaultRecord);

    const QJsonObject speeds = readObject(document, "markCtrlPara");
    red.tolmExtParam.markCtrlPara.galvMaxSpeed = readInt(speeds, "MaxS");
    red.tolmExtParam.markCtrlPara.galvMinSpeed = readInt(speeds, "MinS");
    // Every port, the laser-ready output's included, is taken as the document holds it: the
    // writer wrote each from the same field.
    visitExtendedPorts(red.tolmExtParam.IOExtPara, PortReader{readObject(document, "ExIo")});
    visitBasicPorts(red.ioParam, PortReader{readObject(document, "Io")});
    jsonToRed(readObject(document, "b_Red"), blue.redParam);
    jsonToRed(readObject(document, "r_Red"), red.redParam);

    QJsonObject section = readObject(document, "b_Galvo");
    ObjToGalvo(section, blue);
    section = readObject(document, "r_Galvo");
    ObjToGalvo(section, red);
    section = readObject(document, "b_Laser");
    ObjToLaser(section, blue);
    section = readObject(document, "r_Laser");
    ObjToLaser(section, red);
    // The extension data is not part of a record, so it is changed in set 0 directly and needs no
    // setParam.
    readExtMark(readObject(document, "ExtMark"), set0.extMarkerPar);

    // Comes after all sections, since ObjToLaser writes into the extension parameters too, and
    // before setParam, since later changes to the local copies would not reach the sets.
    red.syncExtParam();
    blue.syncExtParam();
    set1.tolmPars.setParam(blue);
    set0.tolmPars.setParam(red);
}

namespace {

// Gives the first problem found as text, with name as the key prefix of the record. An empty
// document already fails the first test: the missing "r_Galvo" section reads as field size 0.0,
// which gives "r: field size 0 mm".
QString recordProblem(const QovTolmParam& record, const char* name)
{
    const GalvoParam& galvo = record.galvoParam;
    // Field sizes a lens can have; 0 would divide by zero wherever millimetres become galvo units.
    const auto isFieldSize = [](double mm) { return std::isfinite(mm) && mm > 0.0 && mm <= 10000.0; };
    if (!isFieldSize(galvo.galvoSize))
        return QStringLiteral("%1: field size %2 mm").arg(name).arg(galvo.galvoSize);
    if (!isFieldSize(galvo.workSize.x) || !isFieldSize(galvo.workSize.y))
        return QStringLiteral("%1: work area %2 x %3 mm").arg(name).arg(galvo.workSize.x).arg(galvo.workSize.y);
    if (galvo.nResolution <= 0)
        return QStringLiteral("%1: galvo resolution %2").arg(name).arg(galvo.nResolution);
    const LaserParam& laser = record.laserParam;
    // ObjToLaser casts whatever number was stored to LaserType, so the value may match no
    // enumerator; only these six pass.
    switch (laser.laserType) {
    case kLaserCO2:
    case kLaserYAG:
    case kLaserFiber:
    case kLaserMopa:
    case kLaserUV:
    case kLaserQCW:
        break;
    default:
        return QStringLiteral("%1: laser type %2").arg(name).arg(int(laser.laserType));
    }
    // The maps of all laser types are checked, not just those of the selected type, because the
    // document carries them all. The negated range test also refuses NaN, for which every
    // comparison is false: 100 passes, 100.5 and NaN do not.
    for (const PowerMap* map : {&laser.co2Par.powerMap, &laser.co2Par.daPowerMap, &laser.yagPar.daCurrentMap,
                                &laser.uvPar.daCurrentMap, &laser.fiberPar.powerMap, &laser.mopaPar.powerMap,
                                &laser.qcwPar.daPowerMap})
        for (float percent : *map)
            if (!(percent >= 0.f && percent <= 100.f))
                return QStringLiteral("%1: power map entry %2 %").arg(name).arg(double(percent));
    return QString();
}

}  // namespace

QString paramDocumentProblem(const QovParam& set0, const QovParam& set1)
{
    // Set 1 is looked at only when set 0 has no problem, so at most one problem is reported.
    QString problem = recordProblem(set0.tolmPars.getParam(kDefaultRecord), "r");
    if (problem.isEmpty())
        problem = recordProblem(set1.tolmPars.getParam(kDefaultRecord), "b");
    return problem;
}

}  // namespace device_store
