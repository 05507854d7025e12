// Linked into every test program that shows windows. The platform plug-in's screens (and the
// cursor each holds) live as long as the process, yet at exit nothing references them any more
// once a window was shown, so the leak check would report them. They are told to the leak checker
// as kept on purpose when they appear, which leaves the fast stack unwinding of the sanitizer's
// defaults usable: matching them by the stack that made them needs full unwinding on every
// allocation, which made the window tests several times slower.
#include <QGuiApplication>
#include <QScreen>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define APP_TEST_LEAK_CHECKED 1
#endif

namespace {

void keepScreen(QScreen* screen)
{
#ifdef APP_TEST_LEAK_CHECKED
    // Both objects head their own allocation; what hangs off them (the cursor, the private parts,
    // the guarded pointers) is reachable from them and so kept as well.
    __lsan_ignore_object(screen);
    __lsan_ignore_object(screen->handle());
#else
    Q_UNUSED(screen);
#endif
}

void keepPlatformScreens()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        keepScreen(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, keepScreen);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(keepPlatformScreens)
