// Facts about the operating system the application runs on.
#pragma once

#include <QString>

namespace ternvale {

class OSHelp {
public:
    // File suffix of the application icon: "ico" on Windows, "icns" elsewhere.
    static QString getIconExtension();
};

}  // namespace ternvale
