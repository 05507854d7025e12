// The event fan-out to the clients.
#include "qovlink/qovMsgMgr.h"

#include <algorithm>

// Passes events on to the registered clients in the order they were added. The mutex guards only
// the list: each event walks a copy taken under it, so a client may add or remove clients from
// inside a callback without deadlock. A client removed during a walk can still get that event, as
// the copy keeps it alive.
QovMsgMgr* QovMsgMgr::instance() {
    static QovMsgMgr mgr;
    return &mgr;
}

void QovMsgMgr::addClient(std::shared_ptr<QovMsg> client) {
    if (!client) return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_clients.push_back(std::move(client));
}

void QovMsgMgr::removeClient(const std::shared_ptr<QovMsg>& client) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

std::vector<std::shared_ptr<QovMsg>> QovMsgMgr::clients() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_clients;
}

void QovMsgMgr::docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes) {
    for (const auto& client : clients()) client->docShapeChanged(doc, shapes);
}

void QovMsgMgr::docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) {
    for (const auto& client : clients()) client->docSelectedShapeChanged(doc);
}

// Clients are asked in turn with the same text, and the last one's answer is returned; without
// clients it is true and the text stays as given.
bool QovMsgMgr::getUserInput(const KeyboardDataParam& param, std::wstring& text) {
    bool answer = true;
    for (const auto& client : clients()) answer = client->getUserInput(param, text);
    return answer;
}

bool QovMsgMgr::getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text) {
    bool answer = true;
    for (const auto& client : clients()) answer = client->getDatabaseInput(param, text);
    return answer;
}
