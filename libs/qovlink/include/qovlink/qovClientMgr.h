// The process-wide registry of the SDK's clients, in registration order. Its first use starts
// the SDK (initProject, on the calling thread); the libraries beneath are unloaded at process exit. Events reach every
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
    // Starts the SDK unless it has started or is starting on this thread: the document
    // manager's documents and imports and the SDK's data sources call it first, so that none
    // of them finds the SDK unstarted.
    static void startOnFirstUse();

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
    QovClientMgr();
    ~QovClientMgr();
    // The whole start-up: folders, plug-ins, logger, the libraries beneath, handlers, both
    // parameter sets and the settings taken from set 0, data sources, default font, banner.
    void initProject();

    mutable utils::Mutex m_mutex;
    std::vector<std::shared_ptr<QovClientProcess>> m_clients;
};
