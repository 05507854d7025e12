// The update library's tests run inside a widget application on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
