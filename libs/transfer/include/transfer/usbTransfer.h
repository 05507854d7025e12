// The transport of a controller card on USB: listing, opening by USB index and bulk transfers on
// two endpoint pairs, one per channel.
#pragma once

#include "transfer/transfer.h"
#include "transfer/usbBackend.h"

#include <memory>
#include <string>

class UsbControlParam : public TransferParamBase {
public:
    explicit UsbControlParam(int16_t index = -1) : usbIndex(index) {}
    int16_t usbIndex;  // bus number × 256 + device address
};

class UsbTransfer : public Transfer {
public:
    static constexpr uint16_t kVendorId = 0x04B4;
    static constexpr uint16_t kProductId = 0x1004;
    static constexpr int kInterface = 0;
    static constexpr uint8_t kCmdOut = 0x06;
    static constexpr uint8_t kCmdIn = 0x88;
    static constexpr uint8_t kDataOut = 0x02;
    static constexpr uint8_t kDataIn = 0x84;
    static constexpr unsigned kBulkTimeoutMs = 100;
    // Listing failures.
    static constexpr int kListInitFail = -11;
    static constexpr int kListGetFail = -13;
    static constexpr int kListDescriptorFail = -14;

    explicit UsbTransfer(const UsbControlParam* param);
    ~UsbTransfer() override;  // releases the context, not the card: closeDev comes first

    bool isOpen() const override;
    bool openDev() override;
    void closeDev() override;
    bool readPortCore(PortType port, TransferPackage* package) override;
    bool writePortCore(PortType port, TransferPackage* package) override;

    virtual short getDevIndex() const;
    virtual void setDevIndex(short index);
    std::string getLastError() const;

    static int getDeviceList(DevMap& devices, bool flag);
    static int getDeviceCount();
    static std::string listingKey(uint8_t bus, uint8_t address);
    static int16_t indexOf(uint8_t bus, uint8_t address) { return int16_t(bus * 256 + address); }

protected:
    unsigned replyWaitMs() const override { return kBulkTimeoutMs; }

private:
    std::unique_ptr<UsbBackend> m_backend;
    bool m_backendReady = false;
    std::string m_lastError;
    short m_devIndex = -1;
};
