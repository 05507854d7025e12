// The callback interface a client of the SDK implements: what the SDK tells its clients and
// the two questions it asks them. Every notification has an empty default body, so a client
// overrides only what it handles. Callbacks run on the SDK thread that raised the event, with
// no SDK lock held, and may run concurrently.
#pragma once

#include "mark/markState.h"
#include "shape/shapeList.h"
#include "transfer/devPar.h"

#include <memory>
#include <string>
#include <vector>

class QovDoc;
class KeyboardDataParam;
class DatabaseCBDataParam;

class QovMsg {
public:
    virtual ~QovMsg() = default;

    // The link to a controller was made (true) or lost (false).
    virtual void devLink(const DevPar& dev, bool linked) {}
    // The device monitor did not find these cards.
    virtual void devNotFound(const std::vector<std::string>& ids) {}
    // The device monitor could not initialise a card.
    virtual void devInitFailed(const DevPar& dev, unsigned int code) {}
    // The digital inputs (which 0) or outputs (which 1) changed; bit n is port n.
    virtual void gpio_changed(const DevPar& dev, int which, unsigned long long bits) {}
    // The laser-state bits changed (low 8 bits used).
    virtual void laserio_changed(const DevPar& dev, unsigned long long bits) {}
    virtual void devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) {}
    // The same change while multi-file marking runs, raised in place of devMarkstate.
    virtual void devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) {}
    virtual void devMarkError(const DevPar& dev, int code, const char* text) {}
    virtual void devMarkDataChanged(const DevPar& dev, MarkDataType type) {}
    // A named device message of the input supervision.
    virtual void devMsg(const DevPar& dev, int code, const char* name, const char* text) {}
    // A card appeared in or disappeared from the search.
    virtual void devAttach(const DevPar& dev) {}
    virtual void devDetach(const DevPar& dev) {}
    // The number of found cards of one connection type changed.
    virtual void devCountChange(CommType type, int oldCount, int newCount) {}
    // One log line of a firmware update (code 0).
    virtual void devUpgradeFpgaMsg(const DevPar& dev, int code, const char* text) {}
    virtual void doorStatus(const DevPar& dev, int open) {}
    virtual void focusStatus(const DevPar& dev, int state) {}
    virtual void flameStatus(const DevPar& dev, int state) {}
    virtual void fcousFailStatus(const DevPar& dev, int state) {}

    // The text of a keyboard data source; true when text holds the answer. A client that does
    // not ask its user answers false (cancelled).
    virtual bool getUserInput(const KeyboardDataParam& param, std::wstring& text) { return false; }
    // The text of a database (callback) data source; true when text holds the answer.
    virtual bool getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text) { return false; }
    // Shapes of a document were added, changed or removed (an empty list: any of them).
    virtual void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes) {}
    virtual void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) {}
};
