// The firmware library's exported functions (unmangled names): read and convert firmware files,
// drive the updater over the host's own command channel, or update one card end to end.
//
// The library keeps one updater and one set of callbacks for the whole process. Every function
// that uses them holds the library's lock for its whole run, so two updates never interleave.
#pragma once

#include "fpgaflash/fpgaflashTypes.h"

#include "transfer/devPar.h"

#include <functional>

extern "C" {

uint8_t GetXrbfInfo(const wchar_t* path, FPGAInfo* info, FPGAXrbfInfo* xinfo);
uint8_t RbfToXrbf(const wchar_t* rbfPath, const wchar_t* xrbfPath, const FPGAInfo* info, const FPGAXrbfInfo* xinfo);
uint8_t XrbfToRbf(const wchar_t* xrbfPath, const wchar_t* rbfPath);
const char* GetFpagUpdateVersion();

void InitWR(void* wrParam, FpgaWriteFunc write, FpgaReadFunc read);
void InitLog(void* logParam, FpgaLogFunc log);
void InitProc(void* procParam, FpgaProgressFunc progress);
// Replaces the updater: V5 for type 1, V7 for types 2 and 3; 2 and no updater for any other type.
uint8_t SetFpagUpdateProtocol(FPGAProtocolType type, bool usbLink);

uint8_t GetFpgaInfo(FPGAInfo* info);
// 0 when the card's version, platform, protocol and hardware equal the package's; 18 otherwise.
uint8_t CheckFpgaInfo(const wchar_t* path);
// Opens a transport to the card (binding an unbound network card first), checks the package
// unless told not to, updates the card and closes the transport. Afterwards the library's
// callbacks are again those the host installed with InitWR, InitLog and InitProc.
uint8_t UpgradeByXrbfEx(FPGAProtocolType type, DevPar& card, const wchar_t* path, bool skipCheck, FpgaLogFunc log,
                        FpgaProgressFunc progress, void* userParam);
uint8_t UpgradeByXrbf(const wchar_t* path, bool skipCheck);
uint8_t UpgradeByRbf(const wchar_t* path);
uint8_t GetFpgaVersion(FPGAVersionInfo* version, int wide);

}  // extern "C"

namespace fpgaflash {

constexpr const char* kLibraryVersion = "1.0";
constexpr uint16_t kUpdateHostPort = 8321;  // network updates bind the host socket here

// The waits of every updater made from now on (the real sleep when empty). For tests and tools
// that drive a simulated card.
void setSleeper(std::function<void(unsigned ms)> sleeper);

}  // namespace fpgaflash
