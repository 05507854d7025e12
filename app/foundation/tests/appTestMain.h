// Entry point of the foundation's test programs: the tests run inside the application object,
// which, as in the application, lives until the process exits.
#pragma once

#include "foundation/CApp.h"

#include <QtTest>

#define APP_TEST_MAIN(TestClass)                          \
    int main(int argc, char** argv)                       \
    {                                                     \
        if (CApp::instance() != nullptr)                  \
            return 2;                                     \
        static int appArgc = argc;                        \
        new CApp(appArgc, argv);                          \
        TestClass test;                                   \
        return QTest::qExec(&test, argc, argv);           \
    }
