// Entry point of the foundation's test programs: the tests run inside the application object,
// which, as in the application, lives until the process exits.
#pragma once

#include "foundation/CApp.h"

#include <QtTest>

namespace app_test {

inline QtMessageHandler& testLogHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform warns for every window it cannot raise or size-hint; hundreds of
    // these lines would bury a failure in the log.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testLogHandler()(type, context, message);
}

// QtTest installs its own message handler when the run starts; this sits in front of it.
inline void quietPlatformNoise()
{
    if (testLogHandler() == nullptr)
        testLogHandler() = qInstallMessageHandler(dropPlatformNoise);
}

}  // namespace app_test

#ifdef APP_TEST_GROUP

// Several test classes in one program (app_add_test's GROUP): each file registers its class, and
// the program's one main (appTestGroupMain.cpp) runs each in a process of its own forked from the
// program's one start.
namespace app_test {

using GroupRun = int (*)(int argc, char** argv);
void registerInGroup(const char* className, GroupRun run);

struct GroupMember {
    GroupMember(const char* className, GroupRun run) { registerInGroup(className, run); }
};

}  // namespace app_test

#define APP_TEST_MAIN(TestClass)                                                    \
    namespace {                                                                     \
    int runGroupMember(int argc, char** argv)                                       \
    {                                                                               \
        TestClass test;                                                             \
        QTimer::singleShot(0, app_test::quietPlatformNoise);                        \
        return QTest::qExec(&test, argc, argv);                                     \
    }                                                                               \
    const app_test::GroupMember groupMember(#TestClass, runGroupMember);            \
    }

#else

#define APP_TEST_MAIN(TestClass)                          \
    int main(int argc, char** argv)                       \
    {                                                     \
        if (CApp::instance() != nullptr)                  \
            return 2;                                     \
        static int appArgc = argc;                        \
        new CApp(appArgc, argv);                          \
        TestClass test;                                   \
        QTimer::singleShot(0, app_test::quietPlatformNoise); \
        return QTest::qExec(&test, argc, argv);           \
    }

#endif
