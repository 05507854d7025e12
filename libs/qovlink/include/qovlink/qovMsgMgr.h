// The process-wide event fan-out: every event goes to every client, one after the other, in
// the order they were added, on the thread that raised it. No lock is held while a client
// runs, so a client added or removed during an event takes part from the next one; an
// exception thrown by a client ends the delivery and reaches the raiser. The clients are kept
// here until the SDK's client registry takes their place.
#pragma once

#include "qovlink/qovMsg.h"

#include <mutex>
#include <vector>

class QovMsgMgr {
public:
    static QovMsgMgr* instance();

    // Clients in the order added; a client added twice is called twice; null is not added.
    void addClient(std::shared_ptr<QovMsg> client);
    // Removes every entry of client.
    void removeClient(const std::shared_ptr<QovMsg>& client);

    // Each passes the raiser's arguments on to every client.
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
    // A copy of the list, so that no lock is held while a client runs.
    std::vector<std::shared_ptr<QovMsg>> clients() const;
    // Calls call(client) for each client of a snapshot, holding a reference during the call.
    template <typename Call>
    void deliver(Call&& call) const;

    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<QovMsg>> m_clients;
};
