// The firmware updater's interface: read the card's FPGA version and information, and write a new
// configuration from a packaged or a raw file. Every byte goes through the host's callbacks.
#pragma once

#include "fpgaflash/fpgaflashTypes.h"

#include "utils/mutex.h"

#include <functional>

class FpgaflashCmdBase : utils::NonCopyable {
public:
    // Every wait of the procedure (mode switches, pauses between flash operations) goes through this.
    using Sleeper = std::function<void(unsigned ms)>;

    virtual ~FpgaflashCmdBase() = default;

    virtual uint8_t GetFpgaVersion(FPGAVersionInfo& version, int wide) = 0;
    virtual uint8_t GetFpgaInfo(FPGAInfo& info) = 0;
    virtual uint8_t UpgradeByXrbf(const wchar_t* path) = 0;
    virtual uint8_t UpgradeByRbf(const wchar_t* path) = 0;

    // Hands the text (UTF-8) to the log callback when one is set.
    void PutLog(const wchar_t* text);

    // Callback groups, each installed under the lock.
    void setWR(void* wrParam, FpgaWriteFunc write, FpgaReadFunc read);
    void setLog(void* logParam, FpgaLogFunc log);
    void setProgress(void* procParam, FpgaProgressFunc progress);
    void setSleeper(Sleeper sleeper);
    void setUsbLink(bool usb) { m_usbLink = usb; }
    bool usbLink() const { return m_usbLink; }

protected:
    FpgaflashCmdBase();

    void sleep(unsigned ms);
    // One command out and one reply in through the callbacks; a read of 0 or less is a failure.
    void write(const uint8_t* data, uint32_t length);
    int32_t read(uint8_t* buffer, uint32_t length);
    void progress(int total, int index);

    utils::Mutex m_lock;  // the callback fields and every log call
    bool m_usbLink = true;

private:
    void* m_wrParam = nullptr;
    FpgaWriteFunc m_write = nullptr;
    FpgaReadFunc m_read = nullptr;
    void* m_logParam = nullptr;
    FpgaLogFunc m_log = nullptr;
    void* m_procParam = nullptr;
    FpgaProgressFunc m_progress = nullptr;
    Sleeper m_sleeper;
};
