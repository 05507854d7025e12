// USB transport of a controller card.
#include "transfer/usbTransfer.h"

#include "utils/logger.h"

#include <cstdio>

namespace {

// Talks to a card over USB bulk transfers through a UsbBackend and lists the attached cards. A
// card is chosen by an index computed from its bus and address: getDeviceList puts it into the
// record, setDevIndex stores it, and openDev searches the current device list for it. After
// opening, the port type selects the endpoint for each read or write. Object state is guarded by
// m_lock, while listing uses a backend of its own and leaves an open card alone.
const char* const kLogModule = "transfer";

}  // namespace

// A failed backend start does not throw: the error text is kept and m_backendReady is not set, so
// openDev fails later for a real card. Without param the index becomes -1, which openDev refuses.
UsbTransfer::UsbTransfer(const UsbControlParam* param) : m_backend(UsbBackend::make()) {
    m_transferType = COMM_USB;
    m_usbSpeedType = 0;
    int rc = m_backend->init();
    if (rc < 0) {
        m_lastError = m_backend->errorName(rc);
        utils::Logger(utils::kLogError, kLogModule).printf("libusb fail to init: %d err=%s", rc, m_lastError.c_str());
    } else {
        m_backendReady = true;
    }
    setDevIndex(param != nullptr ? param->usbIndex : -1);
}

UsbTransfer::~UsbTransfer() = default;

// Makes the text that serves as usbPath and as key in the device map. Bus 1 and address 5 end it
// with "(bus 1, device 5)", so two cards of the same model still get different keys.
std::string UsbTransfer::listingKey(uint8_t bus, uint8_t address) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04x:%04x (bus %d, device %d)", kVendorId, kProductId, int(bus), int(address));
    return buf;
}

short UsbTransfer::getDevIndex() const {
    utils::LockGuard guard(const_cast<utils::Mutex&>(m_lock));
    return m_devIndex;
}

void UsbTransfer::setDevIndex(short index) {
    utils::LockGuard guard(m_lock);
    m_devIndex = index;
}

// Holds the text of the latest recorded failure. A later success does not clear it, so it is
// meaningful only right after a call has failed.
std::string UsbTransfer::getLastError() const {
    utils::LockGuard guard(const_cast<utils::Mutex&>(m_lock));
    return m_lastError;
}

bool UsbTransfer::isOpen() const {
    utils::LockGuard guard(const_cast<utils::Mutex&>(m_lock));
    return isVirtual() || m_backend->isOpen();
}

// Opens the device whose bus and address give m_devIndex. A virtual card succeeds without touching
// the backend. A card that is already open returns false and stays open, so closeDev must come
// first.
bool UsbTransfer::openDev() {
    utils::LockGuard guard(m_lock);
    if (isVirtual()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UsbTransfer::OpenDev visual index=%d", m_devIndex);
        return true;
    }
    if (m_devIndex == -1) return false;
    if (m_backend->isOpen()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UsbTransfer::OpenDev already open");
        return false;
    }
    utils::Logger(utils::kLogInfo, kLogModule).printf("UsbTransfer::OpenDev:: %d", m_devIndex);
    std::vector<UsbDeviceDesc> devices;
    if (!m_backendReady || m_backend->listDevices(devices) < 0) {
        utils::Logger(utils::kLogError, kLogModule).printf("%s", "UsbTransfer::OpenDev libusb_get_device_list fail");
        return false;
    }
    for (const UsbDeviceDesc& d : devices) {
        // An unreadable descriptor rules out only this device; the search goes on, since the
        // wanted card may come later in the list.
        if (d.descriptorError != 0) {
            m_lastError = m_backend->errorName(d.descriptorError);
            continue;
        }
        if (indexOf(d.bus, d.address) != m_devIndex) continue;
        // The index describes a place on the bus, not a card. After replugging, another device may
        // sit there, so vendor and product are checked before opening.
        if (d.vendorId != kVendorId || d.productId != kProductId) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("UsbTransfer::OpenDev fail vid=%X,pid=%X", d.vendorId, d.productId);
            setDevPath("");
            break;
        }
        int rc = m_backend->open(d.bus, d.address);
        if (rc != 0) {
            m_lastError = m_backend->errorName(rc);
            utils::Logger(utils::kLogError, kLogModule).printf("%s%d", "UsbTransfer::OpenDev fail code=", rc);
            setDevPath("");
            break;
        }
        UsbLinkSpeed speed = m_backend->speed();
        // Any speed other than high or full leaves m_usbSpeedType at its previous value, which is
        // 0 after construction.
        if (speed == USB_SPEED_HIGH) m_usbSpeedType = 1;
        else if (speed == USB_SPEED_FULL) m_usbSpeedType = 2;
        m_backend->claimInterface(kInterface);
        break;
    }
    // Reached with a closed backend when no device matched, the wrong device was found or opening
    // failed. The earlier returns, such as a failed listing, keep the index.
    if (!m_backend->isOpen()) {
        m_devIndex = -1;  // the card must be given its index again before another attempt
        return false;
    }
    return true;
}

// Leaves m_devIndex alone, so openDev can be tried again without setting it.
void UsbTransfer::closeDev() {
    utils::LockGuard guard(m_lock);
    if (!m_backend->isOpen()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("UsbTransfer::closeDev not open");
        return;
    }
    std::puts("libusb_close");
    m_backend->close();
}

bool UsbTransfer::readPortCore(PortType port, TransferPackage* package) {
    if (package == nullptr) return false;
    utils::LockGuard guard(m_lock);
    int transferred = 0;
    // The read is limited by both the package's buffer and the longest frame, so the transfer
    // cannot write past the buffer.
    const int capacity = int(std::min<size_t>(package->getCapacity(), TransferPackage::kMaxFrameLen));
    int rc = m_backend->bulkTransfer(port == PORT_CMD ? kCmdIn : kDataIn, package->getDataPtr(), capacity, transferred,
                                     kBulkTimeoutMs);
    // Any nonzero code, a timeout included, fails the read and leaves the package length as it
    // was.
    if (rc != 0) {
        m_lastError = m_backend->errorName(rc);
        return false;
    }
    package->setPackageLenCore(uint16_t(transferred));
    return true;
}

bool UsbTransfer::writePortCore(PortType port, TransferPackage* package) {
    utils::LockGuard guard(m_lock);
    if (package == nullptr || !m_backend->isOpen()) return false;
    int transferred = 0;
    int rc = m_backend->bulkTransfer(port == PORT_DATA ? kDataOut : kCmdOut, package->getDataPtr(),
                                     package->getPackageLen(), transferred, kBulkTimeoutMs);
    if (rc != 0) {
        m_lastError = m_backend->errorName(rc);
        return false;
    }
    return true;
}

// Adds to the map without clearing it, and the returned count covers entries that were already
// there. Failures return one of the kList codes instead of a count.
int UsbTransfer::getDeviceList(DevMap& devices, bool /*flag*/) {
    std::unique_ptr<UsbBackend> backend = UsbBackend::make();
    int rc = backend->init();
    if (rc < 0) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("getDeviceList libusb fail to init: %d err=%s", rc, backend->errorName(rc).c_str());
        return kListInitFail;
    }
    std::vector<UsbDeviceDesc> found;
    rc = backend->listDevices(found);
    if (rc < 0) {
        utils::Logger(utils::kLogError, kLogModule).printf("getDeviceList libusb_get_device_list fail: %d", rc);
        return kListGetFail;
    }
    for (const UsbDeviceDesc& d : found) {
        // One unreadable descriptor ends the listing; cards found before it remain in the map.
        if (d.descriptorError != 0) return kListDescriptorFail;
        if (d.vendorId != kVendorId || d.productId != kProductId) continue;
        DevPar dev;  // the virtual-card values for everything a USB card does not have
        dev.commType = COMM_USB;
        // This is the value setDevIndex needs, because openDev compares the result of the same
        // indexOf call.
        dev.usbIndex = indexOf(d.bus, d.address);
        dev.usbPath = listingKey(d.bus, d.address);
        dev.bindFlag = false;
        dev.protocol = PROTOCOL_V7;
        // Assignment replaces an older record with the same path, so repeated listings refresh it.
        devices[dev.usbPath] = dev;
    }
    return int(devices.size());
}

// Passes the failure codes of getDeviceList through, so the result is not always a count.
int UsbTransfer::getDeviceCount() {
    DevMap devices;
    return getDeviceList(devices, false);
}
