// A client's identity and its registration.
#include "qovlink/qovClientProcess.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDevMarkStateMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/qovPluginhost.h"
#include "utils/uuid.h"

// Gives each client a fresh UUID beside its message pointer and info values, and leaves
// registration and removal to the QovClientMgr singleton.
QovClientProcess::QovClientProcess(QovMsg* msg, const ExtInfo& info)
    : m_msg(msg), m_info1(info.info1), m_info2(info.info2), m_id(utils::Uuid().uuid()) {}

QovClientProcess::~QovClientProcess() = default;

std::shared_ptr<QovClientProcess> QovClientProcess::createClient(QovMsg* msg, ExtInfo info) {
    return QovClientMgr::instance()->createClient(msg, info);
}

void QovClientProcess::closeClient() {
    // shared_from_this needs the client to be owned by a shared_ptr already.
    QovClientMgr::instance()->removeClient(shared_from_this());
}

// These managers are process-wide singletons, so the call reaches past one client to the state
// that all of them share.
void QovClientProcess::destroyAll() {
    QovPluginhost::instance()->reset();
    QovDevMgr::instance()->reset();
    QovDevAssoMgr::instance()->reset();
    QovParamMgr::instance()->reset();
    QovClientMgr::instance()->reset();
    QovDevMarkStateMgr::instance()->clear();
    QovDocMgr::instance()->reset();
}
