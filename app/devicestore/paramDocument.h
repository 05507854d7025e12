// The copy of both controller parameter sets that lives in the controller's user-data memory:
// one JSON object built from the "default" record of set 0 ("r_" keys) and set 1 ("b_" keys)
// and set 0's extension-marking data, and the rules that apply such an object back to the sets.
// A key that is missing or of another JSON type reads as its default (false, 0, 0.0; -1 for a
// port number), a missing section as an empty object; fields the document does not carry keep
// the values the sets had.
#pragma once

#include "param/axisParam.h"
#include "param/boardParam.h"
#include "qovlink/qovParam.h"

#include <QJsonObject>
#include <QString>

// One output or input port.
void GpoParToJson(GpoPar& par, QJsonObject& json);
void GpiParToJson(GpiPar& par, QJsonObject& json);
// bLevel of an output is not carried and stays as it was.
void JsonToGpoPar(GpoPar& par, QJsonObject& json);
void JsonToGpiPar(GpiPar& par, QJsonObject& json);

// Galvo and laser sections of one controller record.
void GalvoToObj(QovTolmParam& param, QJsonObject& json);
void ObjToGalvo(QJsonObject& json, QovTolmParam& param);
void LaserToObj(QovTolmParam& param, QJsonObject& json);
void ObjToLaser(QJsonObject& json, QovTolmParam& param);

// One extension axis ("axset" nested).
void AxisToJson(QJsonObject& json, ExtAxisPar par);
void ObjToAxis(QJsonObject& json, ExtAxisPar& par);

namespace device_store {

// The document of the two sets as given (they are not changed).
QJsonObject buildParamDocument(const QovParam& set0, const QovParam& set1);
// Reads the document into the copies of the two sets.
void applyParamDocument(const QJsonObject& document, QovParam& set0, QovParam& set1);
// Why the sets that applying the document gives cannot be right for a controller (a field
// size, resolution, laser type or power map out of range), or empty when they can. A board's
// memory is outside input: such a document is refused whole instead of being applied.
QString paramDocumentProblem(const QovParam& set0, const QovParam& set1);

}  // namespace device_store
