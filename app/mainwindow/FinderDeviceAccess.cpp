// The device finder's access to the SDK's registry and card finder, replaceable by tests.
#include "FinderDeviceAccess.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovFindDev.h"

#include <QThread>

#include <mutex>

namespace {

// Forwards the finder's device operations to the SDK's singletons and hands out the access object
// in use. The object sits behind one lock, so it can be swapped while other threads ask for it.
// Callers receive a shared pointer, so one already fetched stays usable after a swap.
class SdkDeviceAccess : public FinderDeviceAccess {
public:
    SdkError openCard(const DevPar& card, BOARD_TYPE board) override
    {
        return QovDevMgr::instance()->init(card, board, nullptr);
    }
    bool isLinked(const DevPar& card) const override
    {
        const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(card);
        return dev && dev->isValid();
    }
    bool isCurrentCard(const DevPar& card) const override
    {
        const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(card);
        // The null check matters: without it, an unknown card would compare equal to a missing
        // current device.
        return dev && dev == QovDevMgr::instance()->getCurrentDev();
    }
    void removeCard(const DevPar& card) override
    {
        if (std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(card))
            QovDevMgr::instance()->removeDev(dev);
    }
    void searchOnce(DevMap& found) override
    {
        QovFindDev* finder = QovFindDev::instance();
        finder->searchCard(finder->getFindType(), found, false, false, false, 0);
    }
    void pause(unsigned ms) override { QThread::msleep(ms); }
};

std::mutex& accessLock()
{
    static std::mutex lock;
    return lock;
}

// Call with accessLock() held; the lock guards the pointer itself, not the calls made through it.
std::shared_ptr<FinderDeviceAccess>& installed()
{
    static std::shared_ptr<FinderDeviceAccess> access = std::make_shared<SdkDeviceAccess>();
    return access;
}

}  // namespace

std::shared_ptr<FinderDeviceAccess> FinderDeviceAccess::current()
{
    std::lock_guard<std::mutex> guard(accessLock());
    return installed();
}

void FinderDeviceAccess::install(std::shared_ptr<FinderDeviceAccess> access)
{
    std::lock_guard<std::mutex> guard(accessLock());
    // Replaces the pointer only; work already running keeps the access it fetched earlier.
    installed() = access ? std::move(access) : std::make_shared<SdkDeviceAccess>();
}
