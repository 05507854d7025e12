#include "OnlineHooks.h"

#include "AccountDisplay.h"
#include "AccountInfo.h"
#include "AiDialog.h"
#include "LoginPageDialog.h"
#include "MainWindow.h"
#include "OnlineGalleryPageDialog.h"
#include "ToolType.h"
#include "WebObject.h"
#include "WebView.h"

#include <QPointer>

void installOnlineHooks(MainWindow* window)
{
    // The web dialogs are made on first use: nothing of the web engine starts before.
    MainWindow::setToolWindowOpener([](int tool) {
        if (tool == Tool_AiPainting) {
            AiDialog::instance()->showNormal();
        } else if (tool == Tool_Gallery) {
            OnlineGalleryPageDialog* gallery = OnlineGalleryPageDialog::instance();
            gallery->reload();
            gallery->showNormal();
        }
    });
    AccountDisplay::setPersonalCentreOpener([] {
        LoginPageDialog* page = LoginPageDialog::instance();
        page->reload();
        page->exec();
    });
    const QPointer<MainWindow> target(window);
    setWebTokenReceiver([target](WebObject* bridge) {
        if (target)
            QObject::connect(bridge, &WebObject::signal_setToken_toUI, target, &MainWindow::slot_setToken_toUI);
    });

    // Who the stored login token belongs to; the answer comes back queued from the thread.
    auto* account = new AccountInfo(window);
    QObject::connect(account, &AccountInfo::signal_setToken_toUI, window, &MainWindow::slot_setToken_toUI);
    account->start(QThread::InheritPriority);
}
