// The update-check library's entry points. The application does not link the library: it loads
// kLibraryFileName from its own folder on the GUI thread and resolves the three C functions by
// name. Texts cross as zero-terminated wchar_t arrays owned by the caller.
#pragma once

class QWidget;

extern "C" {
// Checks the update server and offers newer versions; flags are the kCheck* values below.
// Returns 2 when updater.ini names no local version or server; 1 when the chosen update was
// installed or handed over to the runner, a non-modal prompt was started, or a resumed update
// finished; 0 when nothing was offered or the user declined; -1 when a resumed update failed.
// A null parent means the main window; a null or empty language keeps the current one
// ("en_US" or "zh_CN").
int DrelCheckUpdate(int flags, QWidget* parent, const wchar_t* language);
// Offers exactly `version` if the server lists it as newer; results as DrelCheckUpdate.
int DrelUpdateToVer(QWidget* parent, const wchar_t* version, const wchar_t* language);
// Writes the name of the server's latest version, cut to size - 1 characters and terminated,
// and returns 1; returns 0 with the buffer untouched before any check of this process, when
// not configured or when the server does not answer. May be called from any thread.
int DrelGetLatestVer(wchar_t* buffer, int size);
}

namespace verprobe {

constexpr const char* kLibraryFileName = "libverprobe.so.1.0.0";

// Flags of DrelCheckUpdate.
constexpr int kCheckResume = -1;     // resume the update handed over to the runner
constexpr int kCheckNonModal = 1;    // prompt shown only when there is something to offer
constexpr int kCheckAutomatic = 2;   // honour AutoCheck and LastDate of updater.ini
constexpr int kCheckLatestOnly = 16; // offer only the latest version

using CheckUpdateFunction = int (*)(int flags, QWidget* parent, const wchar_t* language);
using UpdateToVerFunction = int (*)(QWidget* parent, const wchar_t* version, const wchar_t* language);
using GetLatestVerFunction = int (*)(wchar_t* buffer, int size);

}  // namespace verprobe
