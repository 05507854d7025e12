// What the library asks of the operating system.
#pragma once

#include <QString>

namespace ternvale {
inline namespace verprobe {

class OSHelp {
public:
    // File suffix of the application icon: "ico" on Windows, "icns" elsewhere.
    static QString getIconExtension();
    // The toolkit names the system "windows" (compared case-sensitively).
    static bool isWindowsOS();
    // The system's default locale is Chinese.
    static bool isChineseOS();
};

}  // namespace verprobe
}  // namespace ternvale
