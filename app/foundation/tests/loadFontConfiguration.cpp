// Linked into every application test program. Fontconfig keeps parts of what it parses and
// matches for the life of the process where the leak check cannot follow them: the system's
// configuration, loaded by the first one to ask for it (the toolkit's font or the SDK's font
// list), and what each font match of the toolkit adds to it. The check at exit found them and
// matched them against the suppressions, and that match makes the sanitizer read the debugging
// information of every library in the process: about half a second of every program's and every
// forked class's exit. Both are made here with the leak check paused for fontconfig's own work
// alone: the configuration as the application object starts (the classes a group program forks
// share that one load), and each font match the toolkit asks for, through this entry point in
// front of the library's (the program exports it; app_add_test). Nothing of the application or
// the SDK runs while the check is paused; the SDK lists fonts but matches none.
#include <QCoreApplication>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define APP_TEST_LEAK_CHECKED 1
#endif

namespace {

// Pauses the leak check for fontconfig's work in its scope.
class FontconfigOnly {
public:
    FontconfigOnly()
    {
#ifdef APP_TEST_LEAK_CHECKED
        __lsan_disable();
#endif
    }
    ~FontconfigOnly()
    {
#ifdef APP_TEST_LEAK_CHECKED
        __lsan_enable();
#endif
    }
    FontconfigOnly(const FontconfigOnly&) = delete;
    FontconfigOnly& operator=(const FontconfigOnly&) = delete;
};

void loadFontConfiguration()
{
    const FontconfigOnly paused;
    FcInit();
}

}  // namespace

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const Match match = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    const FontconfigOnly paused;
    return match(config, pattern, result);
}

Q_COREAPP_STARTUP_FUNCTION(loadFontConfiguration)
