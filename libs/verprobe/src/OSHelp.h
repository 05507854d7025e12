// What the library asks of the operating system.
#pragma once

namespace ternvale {
inline namespace verprobe {

class OSHelp {
public:
    // The system's default locale is Chinese.
    static bool isChineseOS();
};

}  // namespace verprobe
}  // namespace ternvale
