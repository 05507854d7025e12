// The exported functions and the process-wide updater and callbacks behind them.
#include "fpgaflash/Fpgaflash.h"

#include "fpgaflash/CMonitorUsb.h"
#include "fpgaflash/FpgaFileParse.h"
#include "fpgaflash/FpgaflashCmdV7.h"

#include "transfer/udpTransfer.h"
#include "transfer/usbTransfer.h"

#include "utils/ipv4Helper.h"
#include "utils/logger.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

const char* const kLogModule = "fpgaflash";

// The registrations are kept apart from the updater, so they outlast its replacement in
// SetFpagUpdateProtocol().
struct Callbacks {
    void* wrParam = nullptr;
    FpgaWriteFunc write = nullptr;
    FpgaReadFunc read = nullptr;
    void* logParam = nullptr;
    FpgaLogFunc log = nullptr;
    void* procParam = nullptr;
    FpgaProgressFunc progress = nullptr;
};

// Re-entrant: an update calls the check, and a host callback may ask for the version text.
std::recursive_mutex g_lock;
// Null until a supported protocol type has been set, and null again after an unsupported one.
std::unique_ptr<FpgaflashCmdV5> g_updater;
Callbacks g_callbacks;
FpgaflashCmdBase::Sleeper g_sleeper;

using Guard = std::lock_guard<std::recursive_mutex>;

// Copies the current registrations into the updater before each operation on the card. The Init
// functions only store their values, so a change reaches the updater here, at the next call. The
// caller must hold g_lock. Read and write are required; log and progress may be null.
uint8_t installCallbacks() {
    if (!g_updater) return FPGA_NO_UPDATER;
    if (g_callbacks.read == nullptr || g_callbacks.write == nullptr) return FPGA_NO_CALLBACK;
    g_updater->setWR(g_callbacks.wrParam, g_callbacks.write, g_callbacks.read);
    g_updater->setLog(g_callbacks.logParam, g_callbacks.log);
    g_updater->setProgress(g_callbacks.procParam, g_callbacks.progress);
    return FPGA_OK;
}

// The transfer as the updater's command channel.
uint32_t transferWrite(void* param, const uint8_t* data, uint32_t length) {
    auto* transfer = static_cast<Transfer*>(param);
    return transfer->writeCmd(data, int(length), 0) ? length : 0;
}

int32_t transferRead(void* param, uint8_t* buffer, uint32_t length) {
    auto* transfer = static_cast<Transfer*>(param);
    int received = 0;
    uint8_t seq = 0;
    bool ok = false;
    // The call's result and the ok flag must both be true. Anything else becomes 0, which the
    // updater takes as a failed read.
    if (!transfer->readPort(Transfer::PORT_CMD, buffer, int(length), received, seq, ok, false) || !ok) return 0;
    return received;
}

// The transfer for the card; nullptr when the card record names no usable address.
std::unique_ptr<Transfer> makeTransfer(const DevPar& card, BOARD_PROTOCOL protocol) {
    if (card.commType == COMM_USB) {
        UsbControlParam param(card.usbIndex);
        return Transfer::create(COMM_USB, &param, protocol);
    }
    UdpControlParam param;
    if (!utils::IPv4Helper::strIP2HostInt(card.linkIP, param.hostIP) ||
        !utils::IPv4Helper::strIP2HostInt(card.ip, param.devIP))
        return nullptr;
    param.hostPort = fpgaflash::kUpdateHostPort;
    return Transfer::create(COMM_UDP, &param, protocol);
}

}  // namespace

// Stored for updaters created later, and also given to the present one so that it takes effect at
// once.
void fpgaflash::setSleeper(std::function<void(unsigned ms)> sleeper) {
    Guard guard(g_lock);
    g_sleeper = std::move(sleeper);
    if (g_updater) g_updater->setSleeper(g_sleeper);
}

uint8_t GetXrbfInfo(const wchar_t* path, FPGAInfo* info, FPGAXrbfInfo* xinfo) {
    return FpgaFileParse::GetXrbfInfo(path, info, xinfo);
}

uint8_t RbfToXrbf(const wchar_t* rbfPath, const wchar_t* xrbfPath, const FPGAInfo* info, const FPGAXrbfInfo* xinfo) {
    return FpgaFileParse::RbfToXrbf(rbfPath, xrbfPath, info, xinfo);
}

uint8_t XrbfToRbf(const wchar_t* xrbfPath, const wchar_t* rbfPath) { return FpgaFileParse::XrbfToRbf(xrbfPath, rbfPath); }

const char* GetFpagUpdateVersion() { return fpgaflash::kLibraryVersion; }

void InitWR(void* wrParam, FpgaWriteFunc write, FpgaReadFunc read) {
    Guard guard(g_lock);
    g_callbacks.wrParam = wrParam;
    g_callbacks.write = write;
    g_callbacks.read = read;
}

void InitLog(void* logParam, FpgaLogFunc log) {
    Guard guard(g_lock);
    g_callbacks.logParam = logParam;
    g_callbacks.log = log;
}

void InitProc(void* procParam, FpgaProgressFunc progress) {
    Guard guard(g_lock);
    g_callbacks.procParam = procParam;
    g_callbacks.progress = progress;
}

// The old updater goes first, so an unsupported type leaves none and later card calls return
// FPGA_NO_UPDATER. Both V7 types use the same class; the type passed in selects the flash area,
// for instance base 0x810000 for type 3 against 0x100000 for type 2.
uint8_t SetFpagUpdateProtocol(FPGAProtocolType type, bool usbLink) {
    Guard guard(g_lock);
    g_updater.reset();
    switch (type) {
    case FPGA_PROTOCOL_V5:
        g_updater = std::make_unique<FpgaflashCmdV5>(type);
        break;
    case FPGA_PROTOCOL_V7:
    case FPGA_PROTOCOL_V7_LARGE:
        g_updater = std::make_unique<FpgaflashCmdV7>(type);
        break;
    default:
        return FPGA_NO_UPDATER;
    }
    g_updater->setUsbLink(usbLink);
    g_updater->setSleeper(g_sleeper);
    return FPGA_OK;
}

uint8_t GetFpgaInfo(FPGAInfo* info) {
    if (info == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    const uint8_t rc = installCallbacks();
    if (rc != FPGA_OK) return rc;
    // Cleared only once the updater and callbacks are known to be there: a call refused earlier
    // leaves the caller's record alone, while a later failure does not leave old values in it.
    std::memset(info, 0, sizeof *info);
    return g_updater->GetFpgaInfo(*info);
}

// The card is asked before the package is opened, so when both would fail the card's error is the
// one returned.
uint8_t CheckFpgaInfo(const wchar_t* path) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    uint8_t rc = installCallbacks();
    if (rc != FPGA_OK) return rc;
    FPGAInfo card{};
    if ((rc = g_updater->GetFpgaInfo(card)) != FPGA_OK) return rc;
    FPGAInfo package{};
    FPGAXrbfInfo texts{};
    if ((rc = FpgaFileParse::GetXrbfInfo(path, &package, &texts)) != FPGA_OK) return rc;
    // Five numbers decide; the MD5 and the free texts play no part. A card at 1.2 and a package at
    // 1.3 give FPGA_INFO_MISMATCH even if all else agrees.
    const bool same = card.verMajor == package.verMajor && card.verMinor == package.verMinor &&
                      card.platform == package.platform && card.protocol == package.protocol &&
                      card.hardware == package.hardware;
    return same ? FPGA_OK : FPGA_INFO_MISMATCH;
}

uint8_t UpgradeByXrbf(const wchar_t* path, bool skipCheck) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    uint8_t rc = installCallbacks();
    if (rc != FPGA_OK) return rc;
    // CheckFpgaInfo() locks g_lock again on this thread. Skipping it is the way to write a package
    // whose numbers differ from the card's.
    if (!skipCheck && (rc = CheckFpgaInfo(path)) != FPGA_OK) return rc;
    return g_updater->UpgradeByXrbf(path);
}

uint8_t UpgradeByRbf(const wchar_t* path) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    const uint8_t rc = installCallbacks();
    if (rc != FPGA_OK) return rc;
    return g_updater->UpgradeByRbf(path);
}

uint8_t GetFpgaVersion(FPGAVersionInfo* version, int wide) {
    if (version == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    const uint8_t rc = installCallbacks();
    if (rc != FPGA_OK) return rc;
    return g_updater->GetFpgaVersion(*version, wide);
}

// Runs a whole update over a transfer of its own: bind a network card if needed, open the
// transfer, lend it to the shared updater, then restore the host's callbacks. The lock is held
// throughout, so other calls that take it wait until the update ends.
uint8_t UpgradeByXrbfEx(FPGAProtocolType type, DevPar& card, const wchar_t* path, bool skipCheck, FpgaLogFunc log,
                        FpgaProgressFunc progress, void* userParam) {
    if (path == nullptr) return FPGA_NO_ARGUMENT;
    Guard guard(g_lock);
    const BOARD_PROTOCOL protocol = type == FPGA_PROTOCOL_V5 ? PROTOCOL_V5 : PROTOCOL_V7;
    const bool usb = card.commType == COMM_USB;
    // Only a card that is not on USB and not yet bound needs this. A failure returns before there
    // is a transfer to release.
    if (!usb && !card.bindFlag && !UdpTransfer::setBindByBroadcast(card, true, 0)) {
        utils::Logger(utils::kLogError, kLogModule).printf("UpgradeByXrbfEx: binding card %s failed", card.ip.c_str());
        return FPGA_BIND_FAIL;
    }
    std::unique_ptr<Transfer> transfer = makeTransfer(card, protocol);
    if (!transfer) return FPGA_NO_REPLY;
    std::unique_ptr<CMonitorUsb> monitor;
    if (usb) {
        monitor = std::make_unique<CMonitorUsb>(static_cast<UsbTransfer*>(transfer.get()));
        monitor->start();
    }
    // The order matters: the monitor's thread uses the transfer and could reopen it after a close,
    // so it is joined before the transfer is closed and destroyed.
    auto release = [&]() {
        if (monitor) monitor->stopAndJoin();
        if (transfer->isOpen()) transfer->closeDev();
        transfer.reset();
    };
    if (!transfer->openDev()) {
        release();
        return FPGA_NO_REPLY;
    }

    // The callbacks point at this call's transfer and the caller's userParam: the host's own are
    // put back before the transfer goes, so no later call can reach a destroyed transfer.
    const Callbacks hosts = g_callbacks;
    // The shared record is replaced, not just the updater's copy, because CheckFpgaInfo() calls
    // installCallbacks() again and would otherwise bring the host's callbacks back in mid-update.
    g_callbacks = {transfer.get(), &transferWrite, &transferRead, userParam, log, userParam, progress};
    // This replaces the updater the host had chosen, and the new one stays in place after the
    // call. From here on errors only travel in rc, with no early return, so the restoring and
    // release below are reached.
    uint8_t rc = SetFpagUpdateProtocol(type, card.commType != COMM_UDP);
    if (rc == FPGA_OK) rc = installCallbacks();
    if (rc == FPGA_OK && !skipCheck) rc = CheckFpgaInfo(path);
    if (rc == FPGA_OK) rc = g_updater->UpgradeByXrbf(path);

    g_callbacks = hosts;
    // The updater holds its own copies of the callbacks, so restoring g_callbacks alone would
    // leave it pointing at the transfer. It is null here when the type was not supported.
    if (g_updater) {
        g_updater->setWR(hosts.wrParam, hosts.write, hosts.read);
        g_updater->setLog(hosts.logParam, hosts.log);
        g_updater->setProgress(hosts.procParam, hosts.progress);
    }
    release();
    return rc;
}
