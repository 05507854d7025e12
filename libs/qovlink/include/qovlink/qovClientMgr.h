// The process-wide registry of the SDK's clients, in registration order. Events reach every
// registered client; readers take a snapshot of the list and work on it without the lock, so
// a client registered or removed meanwhile counts from the next reading.
#pragma once

#include "qovlink/qovClientProcess.h"
#include "utils/mutex.h"

#include <memory>
#include <vector>

class QovClientMgr {
public:
    static QovClientMgr* instance();

    // Makes a client with the callback object msg, copies of both texts of info and a new id,
    // registers it last and returns it.
    std::shared_ptr<QovClientProcess> createClient(QovMsg* msg, const ExtInfo& info);
    // Registers a client made elsewhere, last; nothing when that object is already registered
    // or null.
    void addClient(std::shared_ptr<QovClientProcess> client);
    // Removes the client, keeping the others in order; nothing when it is not registered.
    void removeClient(const std::shared_ptr<QovClientProcess>& client);
    // A copy of the registered clients, in registration order.
    std::vector<std::shared_ptr<QovClientProcess>> getClientList() const;
    // Releases every client.
    void reset();

private:
    QovClientMgr() = default;

    mutable utils::Mutex m_mutex;
    std::vector<std::shared_ptr<QovClientProcess>> m_clients;
};
