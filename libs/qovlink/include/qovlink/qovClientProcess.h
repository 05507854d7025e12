// A client of the SDK: the callback object its events go to, two free texts the client passes
// at creation and a unique id. Clients are always owned through shared pointers; the client
// registry (QovClientMgr) keeps one for every registered client.
#pragma once

#include <memory>
#include <string>

class QovMsg;

// Two texts a client passes at creation; the SDK keeps them and gives them no meaning.
struct ExtInfo {
    std::string info1;
    std::string info2;
};

class QovClientProcess : public std::enable_shared_from_this<QovClientProcess> {
public:
    // A client with the callback object msg (not owned: the caller keeps it alive while the
    // client is registered), copies of both texts and a new unique id. Not registered yet.
    QovClientProcess(QovMsg* msg, const ExtInfo& info);
    virtual ~QovClientProcess() = default;

    // Makes a client and registers it with the client registry.
    static std::shared_ptr<QovClientProcess> createClient(QovMsg* msg, ExtInfo info);
    // Removes this client from the registry; the client must be owned by a shared pointer.
    void closeClient();
    // The SDK's orderly shutdown, called by the application on exit: plug-ins unloaded, every
    // device closed, associations, clients and mark states dropped, documents released. The
    // libraries beneath stay loaded until the process ends.
    static void destroyAll();

    std::string uuid() const { return m_id; }
    QovMsg* msg() const { return m_msg; }
    const std::string& info1() const { return m_info1; }
    const std::string& info2() const { return m_info2; }

private:
    QovMsg* m_msg;
    std::string m_info1;
    std::string m_info2;
    std::string m_id;
};
