// The process-wide event fan-out: every event goes to every client, one after the other, on
// the thread that raised it. The clients are kept here until the SDK's client registry
// takes their place.
#pragma once

#include "qovlink/qovMsg.h"

#include <mutex>
#include <vector>

class QovMsgMgr {
public:
    static QovMsgMgr* instance();

    // Clients in the order added; a client added twice is called twice.
    void addClient(std::shared_ptr<QovMsg> client);
    void removeClient(const std::shared_ptr<QovMsg>& client);

    // Each client gets its own copy of the document pointer and of the list.
    void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes);
    void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc);
    // Every client is asked with the same text in turn; the last client's answer counts,
    // true when no client is there.
    bool getUserInput(const KeyboardDataParam& param, std::wstring& text);
    bool getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text);

private:
    // A copy of the list, so that no lock is held while a client runs.
    std::vector<std::shared_ptr<QovMsg>> clients() const;

    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<QovMsg>> m_clients;
};
