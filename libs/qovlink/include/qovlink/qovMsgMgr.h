// The process-wide event fan-out: every event goes to the callback object of every client of
// the client registry (QovClientMgr), one after the other, in registration order, on the
// thread that raised it. It works on a snapshot of the registry with no lock held, so a client
// registered or removed during an event takes part from the next one; a client without a
// callback object is passed over; an exception thrown by a client ends the delivery and
// reaches the raiser. The registry and the multi-file plan stand above the fan-out: they reach
// it through hooks they fill when the library is loaded.
#pragma once

#include "qovlink/qovMsg.h"

#include <vector>

class QovMsgMgr {
public:
    static QovMsgMgr* instance();

    // Each passes the raiser's arguments on to every client; devMarkstate of the device of a
    // running multi-file plan goes out as devMarkstateMulit with the plan's text
    // (qovMultiFileMgr::UpdateMarkState).
    void devLink(const DevPar& dev, bool linked);
    void devNotFound(const std::vector<std::string>& ids);
    void devInitFailed(const DevPar& dev, unsigned int code);
    void gpio_changed(const DevPar& dev, int which, unsigned long long bits);
    void laserio_changed(const DevPar& dev, unsigned long long bits);
    void devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text);
    void devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text);
    void devMarkError(const DevPar& dev, int code, const char* text);
    void devMarkDataChanged(const DevPar& dev, MarkDataType type);
    void devMsg(const DevPar& dev, int code, const char* name, const char* text);
    void devAttach(const DevPar& dev);
    void devDetach(const DevPar& dev);
    void devCountChange(CommType type, int oldCount, int newCount);
    void devUpgradeFpgaMsg(const DevPar& dev, int code, const char* text);
    void doorStatus(const DevPar& dev, int open);
    void focusStatus(const DevPar& dev, int state);
    void flameStatus(const DevPar& dev, int state);
    void fcousFailStatus(const DevPar& dev, int state);

    // Each client gets its own copy of the document pointer and of the list.
    void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes);
    void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc);
    // Every client is asked with the same text in turn, so a later one sees what an earlier
    // one wrote; the last client's answer counts, true (text untouched) when no client is there.
    bool getUserInput(const KeyboardDataParam& param, std::wstring& text);
    bool getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text);

private:
    // Calls call(callback) for each client of a snapshot of the registry that has a callback
    // object, holding the client during the call.
    template <typename Call>
    void deliver(Call&& call) const;
};
