// What the main window's tests share: a private home for the settings and files of one test
// program, and the controller's stored total of marked pieces.
#pragma once

#include "foundation/CUiPropertyObj.h"
#include "mainwindow/MainWindow.h"
#include "qovlink/qovParamMgr.h"

#include <QtTest>

#include <QTemporaryDir>
#include <QtGlobal>

namespace app_test {

// Points the home and the XDG folders into `home`; false when the folder could not be made.
inline bool usePrivateHome(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(var, home.path().toUtf8() + "/" + var);
    return true;
}

// The pieces marked in all, as the default controller record of parameter set 0 keeps them.
inline int totalMarkCount()
{
    return QovParamMgr::instance()
        ->getQovParam(0)
        .tolmPars.getParam(QovTolmParamArray::kDefaultName)
        .tolmExtParam.markCtrlPara.totalMarkCount;
}

// Builds the application's main window in English at `geometry` and shows it; false when it
// was not exposed.
inline bool showMainWindowInEnglish(const QRect& geometry)
{
    CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
    CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    MainWindow* window = MainWindow::instance();
    window->setMainGeometry(geometry);
    window->initialize();
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

}  // namespace app_test
