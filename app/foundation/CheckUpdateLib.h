// Loader of the update-check library (libverprobe.so.1.0.0 beside the executable), which the
// application does not link: its three C functions are resolved by name on each call, and the
// application's look is handed over through updater.ini. Without the library or a function, the
// calls return 0 and show nothing.
#pragma once

#include <QString>

class QWidget;

namespace ternvale {

class CheckUpdateLib {
public:
    // Texts cross in buffers of this many wide characters, the last one kept for the
    // terminating zero: longer texts are cut to kBufferChars - 1 characters.
    static constexpr int kBufferChars = 128;

    // "<private library folder>/libverprobe.so.1.0.0" (AppLib_Folder).
    static QString GetUpdateDllPath();
    // Writes the icon, style sheet, font size and font name of group "UpdateVer" of updater.ini;
    // the library's own keys are left as they are.
    static void PrepareUpdateConfig();

    // GUI thread: the library shows its prompts over `parent`.
    static int CheckUpdate(int flags, QWidget* parent, const QString& language);
    static int UpdateToVer(QWidget* parent, const QString& version, const QString& language);
    // Any thread; does not write updater.ini. On 0 from a missing library or function,
    // `version` is left as it was.
    static int GetLatestVer(QString& version);
};

}  // namespace ternvale
