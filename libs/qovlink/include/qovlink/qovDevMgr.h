// The process-wide list of open controller cards, in the order they were opened, and the
// current device. Callers share ownership of the devices: removing an entry does not destroy
// a device someone still holds.
//
// Locking: the list mutex guards the entries and the current id and is held only for short
// look-ups and edits. Devices are opened under a second mutex, one at a time, and closed with
// no lock held: a closing device waits for its heartbeat thread, and that thread looks its
// device up in this list.
#pragma once

#include "qovlink/qovDev.h"

#include "utils/mutex.h"

#include <memory>
#include <string>
#include <vector>

class QovDevMgr {
public:
    static QovDevMgr* instance();

    // Opens the card: re-initialises the registered device for it (the list and the current
    // device stay as they are, whatever the result), else makes, opens and registers a new
    // one, which becomes current when none is. A new device that fails to open leaves no trace.
    SdkError init(const DevPar& par, BOARD_TYPE board, MarkCreatorMgr* creator);
    // The first device whose controller was opened for the same card (DevPar::isSame of the
    // stored record), or null.
    std::shared_ptr<QovDev> getDev(const DevPar& par) const;
    // The device with that id, or null.
    std::shared_ptr<QovDev> getDev(const std::string& id) const;
    // Null clears the choice.
    void setCurrentDev(const std::shared_ptr<QovDev>& dev);
    // The only device when exactly one is registered, else the chosen one while registered.
    std::shared_ptr<QovDev> getCurrentDev() const;
    // Closes the device and drops its entry; a device not registered is only closed.
    void removeDev(const std::shared_ptr<QovDev>& dev);
    // The registered devices that are valid, in order.
    std::vector<std::shared_ptr<QovDev>> getValidDevList() const;
    // Every registered device, valid or not, in order.
    std::vector<std::shared_ptr<QovDev>> getDevList() const;
    // Closes every device and empties the list; the current id stays.
    void reset();

private:
    // Names the close of every device as the way to stop the devices' threads when a program
    // leaves without clean-up.
    QovDevMgr();
    // Under m_mutex.
    std::shared_ptr<QovDev> findById(const std::string& id) const;
    std::shared_ptr<QovDev> findByCard(const DevPar& par) const;

    mutable utils::Mutex m_mutex;  // the entries and the current id
    utils::Mutex m_openMutex;      // one device opened at a time
    std::vector<std::shared_ptr<QovDev>> m_devices;
    std::string m_currentDevId;
};
