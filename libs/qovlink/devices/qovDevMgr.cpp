// The device registry.
#include "qovlink/qovDevMgr.h"

#include "threadsStop.h"

#include "mark/markControl.h"

#include <algorithm>

QovDevMgr* QovDevMgr::instance() {
    static QovDevMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

QovDevMgr::QovDevMgr() {
    qovlink::addThreadsStopper([] { QovDevMgr::instance()->reset(); });
}

SdkError QovDevMgr::init(const DevPar& par, BOARD_TYPE board, MarkCreatorMgr* creator) {
    // Opens are serialised, but the list stays free meanwhile: re-opening closes the device
    // first, and its heartbeat may be waiting for the list.
    utils::LockGuard open(m_openMutex);
    if (std::shared_ptr<QovDev> dev = getDev(par)) return dev->init(par, board, creator);

    // The card reports its link from inside init, to receivers on other threads that look the
    // device up at once: it is in the list before that, and leaves it again when init fails.
    auto dev = std::make_shared<QovDev>();
    bool madeCurrent = false;
    {
        utils::LockGuard guard(m_mutex);
        m_devices.push_back(dev);
        madeCurrent = m_currentDevId.empty();
        if (madeCurrent) m_currentDevId = dev->uuid();
    }
    const SdkError e = dev->init(par, board, creator);
    if (e == 0) return 0;
    utils::LockGuard guard(m_mutex);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), dev), m_devices.end());
    if (madeCurrent && m_currentDevId == dev->uuid()) m_currentDevId.clear();
    return e;  // closed as it goes
}

std::shared_ptr<QovDev> QovDevMgr::findByCard(const DevPar& par) const {
    for (const std::shared_ptr<QovDev>& dev : m_devices) {
        const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl();
        if (ctrl && ctrl->getDevInfo().devPar.isSame(par)) return dev;
    }
    return nullptr;
}

std::shared_ptr<QovDev> QovDevMgr::findById(const std::string& id) const {
    auto found = std::find_if(m_devices.begin(), m_devices.end(),
                              [&](const std::shared_ptr<QovDev>& dev) { return dev->uuid() == id; });
    return found == m_devices.end() ? nullptr : *found;
}

std::shared_ptr<QovDev> QovDevMgr::getDev(const DevPar& par) const {
    utils::LockGuard guard(m_mutex);
    return findByCard(par);
}

std::shared_ptr<QovDev> QovDevMgr::getDev(const std::string& id) const {
    utils::LockGuard guard(m_mutex);
    return findById(id);
}

void QovDevMgr::setCurrentDev(const std::shared_ptr<QovDev>& dev) {
    utils::LockGuard guard(m_mutex);
    m_currentDevId = dev ? dev->uuid() : std::string();
}

std::shared_ptr<QovDev> QovDevMgr::getCurrentDev() const {
    utils::LockGuard guard(m_mutex);
    if (m_devices.size() == 1) return m_devices.front();
    return findById(m_currentDevId);
}

void QovDevMgr::removeDev(const std::shared_ptr<QovDev>& dev) {
    if (!dev) return;
    dev->closeDev();
    utils::LockGuard guard(m_mutex);
    auto found = std::find_if(m_devices.begin(), m_devices.end(),
                              [&](const std::shared_ptr<QovDev>& d) { return d->uuid() == dev->uuid(); });
    if (found != m_devices.end()) m_devices.erase(found);
}

std::vector<std::shared_ptr<QovDev>> QovDevMgr::getValidDevList() const {
    utils::LockGuard guard(m_mutex);
    std::vector<std::shared_ptr<QovDev>> valid;
    std::copy_if(m_devices.begin(), m_devices.end(), std::back_inserter(valid),
                 [](const std::shared_ptr<QovDev>& dev) { return dev->isValid(); });
    return valid;
}

std::vector<std::shared_ptr<QovDev>> QovDevMgr::getDevList() const {
    utils::LockGuard guard(m_mutex);
    return m_devices;
}

void QovDevMgr::reset() {
    // The entries leave the list under the lock and are closed without it (see init).
    std::vector<std::shared_ptr<QovDev>> closing;
    {
        utils::LockGuard guard(m_mutex);
        closing.swap(m_devices);
    }
    for (const std::shared_ptr<QovDev>& dev : closing) dev->closeDev();
}
