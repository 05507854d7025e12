// The application's entry point: one instance per user, the application object with the
// screen measurement and the SDK, the style, the main window and the card search, then the
// event loop.
#include "MainWindow.h"
#include "OnlineHooks.h"
#include "SingleDeviceFinderManage.h"
#include "canvas/InteractiveObject.h"
#include "dialog/Filerobot/installPictureEditor.h"
#include "editor/PictureConversions.h"
#include "foundation/CApp.h"
#include "foundation/MSecsElapse.h"
#include "foundation/PtForPx.h"
#include "foundation/QtMessageLog.h"
#include "foundation/QuitOnSignal.h"
#include "foundation/SingleInstance.h"
#include "foundation/UiParamMgr.h"
#include "foundation/loadStyleFile.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "widgets/keyboardInputDialogs.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QStyle>
#include <QTimer>

#include <memory>

namespace {

// The OEM's splash picture at the screen's logical resolution, shown until the main window is
// up; null when the OEM has none.
QSplashScreen* showSplash()
{
    const QString path = ternvale::OEMRes_FilePath("splash.jpg");
    if (!QFileInfo::exists(path))
        return nullptr;
    const QPixmap picture(path);
    const int width = ternvale::PtForPx::GetPxValX(picture.width() * 72.0 / 96.0);
    const int height = ternvale::PtForPx::GetPxValY(picture.height() * 72.0 / 96.0);
    auto* splash =
        new QSplashScreen(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    splash->show();
    return splash;
}

void applyMainStyleSheet()
{
    QMap<QString, QString> variables;
    const QString style = ternvale::loadStyleFile(ternvale::Theme_QssFilePath("main.qss"), &variables);
    if (style.isEmpty()) {
        qDebug() << "error: failed to load main.qss!";
        return;
    }
    QApplication* app = CApp::instance();
    app->style()->unpolish(app);
    app->setStyleSheet(style);
    app->style()->polish(app);
    QApplication::setPalette(ternvale::themeTextPalette(QApplication::palette(), variables));
}

// Normal geometry: 80 % of the primary screen, 10 % in from its origin; shown maximised.
MainWindow* showMainWindow()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int x = static_cast<int>(0.1 * screen.width());
    const int y = static_cast<int>(0.1 * screen.height());
    MainWindow* window = nullptr;
    {
        const ternvale::MSecsElapse phase("startup: main window form");
        window = MainWindow::instance();
    }
    window->moveMainGeometry(QPoint(x, y));
    window->setMainGeometry(
        QRect(x, y, static_cast<int>(0.8 * screen.width()), static_cast<int>(0.8 * screen.height())));
    {
        const ternvale::MSecsElapse phase("startup: main window panels");
        window->initialize();
    }
    {
        const ternvale::MSecsElapse phase("startup: show");
        window->showMaximized();
        // Laid out and painted once before the event loop takes over.
        QCoreApplication::processEvents();
    }
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    // One instance per user. A second start only wakes the running one, so it is decided
    // before anything else is set up. The lock is released when main returns.
    const QString lockPath = SingleInstance::lockFilePath();
    QLockFile lock(lockPath);
    if (lockPath.isEmpty() || !lock.tryLock(SingleInstance::kLockWaitMs))
        return SingleInstance::wakeRunningInstance();
    // From here on the toolkit's messages go to the log (a second start above tells its caller
    // on standard error why it ends).
    ternvale::installQtMessageLog();

    // Each start-up phase writes its duration at debug level (MSecsElapse).
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    // The web pages of the online part render in the window's GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    {
        const ternvale::MSecsElapse phase("startup: application object");
        CApp::create_instance_main_args(argc, argv);
        // The font model's display ratio, from the screen's own figures: the high-DPI scaling
        // now on does not change them, so no application object of its own is needed first.
        ternvale::CalcScreeDisplayRatio();
    }
    const QuitOnSignal quitOnSignal;
    qDebug() << "ApplicationDirPath : " << QCoreApplication::applicationDirPath();
    QSplashScreen* splash = showSplash();
    QCoreApplication::processEvents();

    CApp::create_instance();
    // The canvas traces pictures and opens PDFs through these, loaded at the first that asks.
    PictureConversions::install(PictureConversions::fromModule());
    installPictureEditor();
    InteractiveObject::s_drawAliasing = UiParamMgr::instance()->get().painterRenderHint == 0;
    {
        const ternvale::MSecsElapse phase("startup: style sheet");
        applyMainStyleSheet();
    }
    installOnlineHooks();
    MainWindow* window = showMainWindow();
    installKeyboardInputDialogs(window);
    startAccountQuery(window);
    SingleDeviceFinderManage::instance()->start(COMM_USB);
    if (splash != nullptr) {
        splash->finish(window);
        delete splash;
    }
    const QPointer<MainWindow> guard(window);
    QTimer::singleShot(0, &quitOnSignal, &QuitOnSignal::quitIfRequested);
    const int status = QApplication::exec();
    // Stopped by a signal rather than by closing the window: still leave things in order.
    if (guard != nullptr)
        guard->quitWithoutQuestions();
    // The application object stays until the process ends.
    return status;
}
