// Loads the update-check library the way the application does (by file name, from the folder of
// the executable, on the GUI thread) and calls its exports as the command line says, one line of
// output each:
//   check:<flags>:<language>  -> "check <result>"
//   tover:<version>           -> "tover <result>"
//   latest:<size>             -> "latest <result> <untouched 0|1> <text>"
#include "verprobe/verprobe.h"

#include <QApplication>
#include <QLibrary>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

// Under the leak checker: fontconfig keeps its configuration for the life of the process, and
// the offscreen platform of this toolkit version does not free its screen.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLibrary library(QCoreApplication::applicationDirPath() + "/" + verprobe::kLibraryFileName);
    auto checkUpdate = reinterpret_cast<verprobe::CheckUpdateFunction>(library.resolve("DrelCheckUpdate"));
    auto updateToVer = reinterpret_cast<verprobe::UpdateToVerFunction>(library.resolve("DrelUpdateToVer"));
    auto getLatestVer = reinterpret_cast<verprobe::GetLatestVerFunction>(library.resolve("DrelGetLatestVer"));
    if (checkUpdate == nullptr || updateToVer == nullptr || getLatestVer == nullptr) {
        std::printf("load failed: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const QStringList commands = QCoreApplication::arguments().mid(1);
    for (const QString& command : commands) {
        const QStringList parts = command.split(':');
        if (parts[0] == "check" && parts.size() == 3) {
            const std::wstring language = parts[2].toStdWString();
            std::printf("check %d\n", checkUpdate(parts[1].toInt(), nullptr, language.c_str()));
        } else if (parts[0] == "tover" && parts.size() == 2) {
            const std::wstring version = parts[1].toStdWString();
            std::printf("tover %d\n", updateToVer(nullptr, version.c_str(), nullptr));
        } else if (parts[0] == "latest" && parts.size() == 2) {
            const int size = parts[1].toInt();
            std::vector<wchar_t> buffer(static_cast<size_t>(size), L'#');
            const int result = getLatestVer(buffer.data(), size);
            const bool untouched = std::all_of(buffer.begin(), buffer.end(), [](wchar_t c) { return c == L'#'; });
            const QString text = untouched ? QString() : QString::fromWCharArray(buffer.data());
            std::printf("latest %d %d %s\n", result, untouched ? 1 : 0, qPrintable(text));
        } else {
            std::printf("unknown command %s\n", qPrintable(command));
            return 1;
        }
        std::fflush(stdout);
    }
    return 0;
}
