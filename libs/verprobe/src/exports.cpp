// The library's three C entry points and its one application object, created when the
// application loads the library (on the GUI thread) and destroyed when it unloads it.
#include "verprobe/verprobe.h"

#include "UpdateCheckApp.h"
#include "UtilsApi.h"

#include <QWidget>

#define VERPROBE_EXPORT __attribute__((visibility("default")))

namespace {

UpdateCheckApp theApp;

QWidget* parentOrMainWindow(QWidget* parent)
{
    return parent != nullptr ? parent : ternvale::UtilsApi::getTopWidget();
}

}  // namespace

// Nothing may throw across the C boundary: a failure is a result like any other.
extern "C" VERPROBE_EXPORT int DrelCheckUpdate(int flags, QWidget* parent, const wchar_t* language)
{
    try {
        return theApp.CheckUpdate(flags, parentOrMainWindow(parent), language);
    } catch (...) {
        return 0;
    }
}

extern "C" VERPROBE_EXPORT int DrelUpdateToVer(QWidget* parent, const wchar_t* version, const wchar_t* language)
{
    try {
        return theApp.UpdateToVer(parentOrMainWindow(parent), version, language);
    } catch (...) {
        return 0;
    }
}

extern "C" VERPROBE_EXPORT int DrelGetLatestVer(wchar_t* buffer, int size)
{
    try {
        return theApp.GetLatestVer(buffer, size);
    } catch (...) {
        return 0;
    }
}
