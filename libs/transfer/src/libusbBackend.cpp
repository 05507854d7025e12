// The USB backend on libusb 1.0, and the process-wide choice of backend.
#include "transfer/usbBackend.h"

#include "utils/logger.h"

#include <libusb-1.0/libusb.h>

#include <mutex>

namespace {

// Wraps one libusb context and at most one open device handle behind the UsbBackend interface.
// init() has to succeed first, because listing and opening refuse to run without a context. open()
// finds a device by bus and address and records its speed; claimInterface(), bulkTransfer() and
// close() then work on that handle. Result codes are libusb's own, so errorName() can name them. A
// factory given to setFactory() takes the place of the libusb class in later make() calls.
const char* const kLogModule = "transfer";

// Info and debug messages are logged as warnings too, and a null text is printed as an empty
// string.
void LIBUSB_CALL logCallback(libusb_context*, enum libusb_log_level level, const char* text) {
    switch (level) {
    case LIBUSB_LOG_LEVEL_WARNING:
    case LIBUSB_LOG_LEVEL_INFO:
    case LIBUSB_LOG_LEVEL_DEBUG:
        utils::Logger(utils::kLogWarn, kLogModule).printf("libusb warn:%s", text ? text : "");
        break;
    case LIBUSB_LOG_LEVEL_ERROR:
        utils::Logger(utils::kLogError, kLogModule).printf("libusb err:%s", text ? text : "");
        break;
    default:
        break;
    }
}

class LibusbBackend : public UsbBackend {
public:
    ~LibusbBackend() override {
        // The handle goes first: libusb wants devices closed before libusb_exit() ends their
        // context.
        close();
        if (m_context != nullptr) libusb_exit(m_context);
    }

    int init() override {
        // A repeated call succeeds without creating, and leaking, a second context.
        if (m_context != nullptr) return 0;
        int rc = libusb_init(&m_context);
        if (rc < 0) {
            // Null marks the backend as not ready, so a later init() can try again.
            m_context = nullptr;
            return rc;
        }
        libusb_set_option(m_context, LIBUSB_OPTION_LOG_LEVEL, LIBUSB_LOG_LEVEL_WARNING);
        // The log callback is global to the process and needs registering once, while the log
        // level belongs to each context.
        static std::once_flag once;
        std::call_once(once, [] { libusb_set_log_cb(nullptr, logCallback, LIBUSB_LOG_CB_GLOBAL); });
        return 0;
    }

    int listDevices(std::vector<UsbDeviceDesc>& devices) override {
        if (m_context == nullptr) return LIBUSB_ERROR_NOT_FOUND;
        libusb_device** list = nullptr;
        ssize_t count = libusb_get_device_list(m_context, &list);
        if (count < 0) return int(count);
        // Cleared only after the listing worked, so a failure leaves the caller's vector as it
        // was.
        devices.clear();
        for (ssize_t i = 0; i < count; ++i) {
            libusb_device_descriptor desc{};
            UsbDeviceDesc d;
            d.bus = libusb_get_bus_number(list[i]);
            d.address = libusb_get_device_address(list[i]);
            // A failed read keeps the device in the list with its error code; desc starts zeroed,
            // so the ids are then 0.
            d.descriptorError = libusb_get_device_descriptor(list[i], &desc);
            d.vendorId = desc.idVendor;
            d.productId = desc.idProduct;
            devices.push_back(d);
        }
        libusb_free_device_list(list, 1);
        return 0;
    }

    int open(uint8_t bus, uint8_t address) override {
        if (m_context == nullptr) return LIBUSB_ERROR_NOT_FOUND;
        // Opening again would overwrite the handle and leak it.
        if (m_handle != nullptr) return LIBUSB_ERROR_BUSY;
        libusb_device** list = nullptr;
        ssize_t count = libusb_get_device_list(m_context, &list);
        if (count < 0) return int(count);
        int rc = LIBUSB_ERROR_NO_DEVICE;
        for (ssize_t i = 0; i < count; ++i) {
            if (libusb_get_bus_number(list[i]) != bus || libusb_get_device_address(list[i]) != address) continue;
            // libusb_open() takes its own reference, so the list can be freed while the handle
            // stays in use.
            rc = libusb_open(list[i], &m_handle);
            if (rc == 0) {
                int s = libusb_get_device_speed(list[i]);
                m_speed = s == LIBUSB_SPEED_HIGH ? USB_SPEED_HIGH : s == LIBUSB_SPEED_FULL ? USB_SPEED_FULL : USB_SPEED_OTHER;
            } else {
                m_handle = nullptr;
            }
            break;
        }
        libusb_free_device_list(list, 1);
        return rc;
    }

    bool isOpen() const override { return m_handle != nullptr; }
    UsbLinkSpeed speed() override { return m_speed; }

    void claimInterface(int interfaceNumber) override {
        if (m_handle == nullptr) return;
        libusb_kernel_driver_active(m_handle, interfaceNumber);
        libusb_claim_interface(m_handle, interfaceNumber);
    }

    void close() override {
        if (m_handle != nullptr) libusb_close(m_handle);
        // Null makes a second close, such as the destructor's, do nothing.
        m_handle = nullptr;
    }

    int bulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned timeoutMs) override {
        if (m_handle == nullptr) return LIBUSB_ERROR_NO_DEVICE;
        transferred = 0;
        // A timeout may still have moved some bytes, so transferred matters even when an error is
        // returned.
        return libusb_bulk_transfer(m_handle, endpoint, data, length, &transferred, timeoutMs);
    }

    std::string errorName(int code) const override { return libusb_error_name(code); }

private:
    libusb_context* m_context = nullptr;
    libusb_device_handle* m_handle = nullptr;
    UsbLinkSpeed m_speed = USB_SPEED_OTHER;
};

std::mutex g_factoryMutex;
UsbBackend::Factory g_factory;

}  // namespace

void UsbBackend::setFactory(Factory factory) {
    std::lock_guard<std::mutex> guard(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<UsbBackend> UsbBackend::make() {
    Factory factory;
    {
        std::lock_guard<std::mutex> guard(g_factoryMutex);
        // Copied under the lock and called outside it, so a factory that calls setFactory() or
        // make() cannot deadlock.
        factory = g_factory;
    }
    if (factory) return factory();
    return std::make_unique<LibusbBackend>();
}
