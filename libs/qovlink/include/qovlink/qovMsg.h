// The callback interface a client of the SDK implements: what the SDK tells its clients and
// the two questions it asks them. Only the document events and the input requests are here
// so far; the device and marking events join them with the SDK core.
#pragma once

#include "shape/shapeList.h"

#include <memory>
#include <string>

class QovDoc;
class KeyboardDataParam;
class DatabaseCBDataParam;

class QovMsg {
public:
    virtual ~QovMsg() = default;

    // The text of a keyboard data source; true when text holds the answer. A client that does
    // not ask its user answers false (cancelled).
    virtual bool getUserInput(const KeyboardDataParam& param, std::wstring& text) { return false; }
    // The text of a database (callback) data source; true when text holds the answer.
    virtual bool getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text) { return false; }
    // Shapes of a document were added, changed or removed (an empty list: any of them).
    virtual void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes) {}
    virtual void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) {}
};
