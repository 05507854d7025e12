// The few USB operations the USB transport needs, behind an interface so that the transport can
// be driven by a fake in tests. The real one is libusb 1.0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct UsbDeviceDesc {
    uint8_t bus = 0;
    uint8_t address = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int descriptorError = 0;  // non-zero: the device descriptor could not be read
};

enum UsbLinkSpeed { USB_SPEED_OTHER, USB_SPEED_FULL, USB_SPEED_HIGH };

// One backend object is one USB context with at most one open device. Codes are 0 or negative
// (libusb's error numbers); errorName turns them into text.
class UsbBackend {
public:
    using Factory = std::function<std::unique_ptr<UsbBackend>()>;

    virtual ~UsbBackend() = default;

    virtual int init() = 0;
    virtual int listDevices(std::vector<UsbDeviceDesc>& devices) = 0;
    virtual int open(uint8_t bus, uint8_t address) = 0;
    virtual bool isOpen() const = 0;
    virtual UsbLinkSpeed speed() = 0;
    // Asks whether a kernel driver holds the interface, then claims it; the results are not needed.
    virtual void claimInterface(int interfaceNumber) = 0;
    virtual void close() = 0;
    virtual int bulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned timeoutMs) = 0;
    virtual std::string errorName(int code) const = 0;

    // Every USB transport and listing gets its backend here; an empty factory restores libusb.
    static void setFactory(Factory factory);
    static std::unique_ptr<UsbBackend> make();
};
