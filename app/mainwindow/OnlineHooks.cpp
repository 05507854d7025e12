#include "OnlineHooks.h"

#include "AccountDisplay.h"
#include "DocViewDock.h"
#include "MainAct.h"
#include "MainWindow.h"
#include "ObjListDock.h"
#include "editor/DocScene.h"
#include "editor/ToolType.h"
#include "editor/tools/FileTool.h"
#include "editor/tools/PictureTool.h"
#include "online/AccountInfo.h"
#include "online/GalleryDocumentArea.h"
#include "online/HomePageWidget.h"
#include "online/MyNetworkrequest.h"
#include "online/OnlineWeb.h"

#include <QMetaObject>

namespace {

// The document area as the online-gallery download sees it.
class WindowGalleryArea : public GalleryDocumentArea {
public:
    int documentCount() const override { return static_cast<int>(area()->docList().size()); }
    void openDocument(const QString& path) override { area()->on_docOpen(path); }
    bool importPicture(const QString& path) override
    {
        DocScene* scene = currentScene();
        return scene != nullptr && PictureTool::openImageFile(path, scene, PointF2d(0, 0), false);
    }
    // Called on the download's worker thread: the import itself belongs to the GUI thread,
    // which keeps handling events under the waiting dialog meanwhile.
    bool importVector(const QString& path) override
    {
        bool imported = false;
        QMetaObject::invokeMethod(
            MainWindow::instance(),
            [this, path, &imported] {
                DocScene* scene = currentScene();
                imported = scene != nullptr && FileTool::openVectorFile(path, scene, PointF2d(0, 0), 1);
            },
            Qt::BlockingQueuedConnection);
        return imported;
    }
    void vectorImportEnded(bool imported) override
    {
        DocScene* scene = currentScene();
        if (scene == nullptr)
            return;
        if (!imported)
            scene->blockSignals(false);
        scene->readDocumentObject({});
        if (imported) {
            if (ObjListDock* list = MainWindow::instance()->objListDock())
                list->OnShapeAdded(true);
        }
    }
    // The pages that start a download are the browser module's: it is loaded by then.
    void closeOnlineGallery() override
    {
        if (OnlineWeb* web = OnlineWeb::loaded())
            web->closeOnlineGallery();
    }
    void closeAiPainting() override
    {
        if (OnlineWeb* web = OnlineWeb::loaded())
            web->closeAiPainting();
    }

private:
    static DocViewDock* area() { return MainWindow::instance()->docViewDock(); }
    static DocScene* currentScene() { return area()->currentDoc().data(); }
};

}  // namespace

void installOnlineHooks()
{
    static WindowGalleryArea galleryArea;
    MyNetworkrequest::setDocumentArea(&galleryArea);

    // The window exists by the time any of these runs: MainWindow::instance() is only read.
    DocViewDock::setHomePageFactory([](const QString& homeId) -> QWidget* {
        auto* page = new HomePageWidget();
        page->setID(homeId);
        MainWindow* window = MainWindow::instance();
        QObject::connect(page, &HomePageWidget::newDocumentRequested, window,
                         [window] { emit window->signal_mainAct(ACT_FILE_NEW); });
        QObject::connect(page, &HomePageWidget::openDocumentRequested, window,
                         [window] { emit window->signal_mainAct(ACT_FILE_OPEN); });
        QObject::connect(page, &HomePageWidget::documentOpenRequested, window, &MainWindow::signal_docOpen);
        // The recent files come through the hook below as soon as the page is made.
        return page;
    });
    // An open document is not renamed or deleted from the start page.
    HomePageWidget::setOpenDocumentQuery([](const QString& path) {
        DocViewDock* area = MainWindow::instance()->docViewDock();
        return area != nullptr && area->isDocumentOpen(path);
    });
    MainWindow::setExitCleanup([] { deleteHomePageWeb(); });
    DocViewDock::setHomePageRecentFiles([](QWidget* page, const std::vector<std::string>& files) {
        if (auto* home = qobject_cast<HomePageWidget*>(page))
            home->showRecentlyFiles(&files);
    });

    // The browser module is loaded, and the web dialogs made, on first use: nothing of the web
    // engine starts before.
    OnlineWeb::setWhenLoaded([](OnlineWeb& web) {
        MainWindow* window = MainWindow::instance();
        web.setTokenReceiver(window, [window](const QString& token, const QString& name, const QString& photo) {
            window->slot_setToken_toUI(token, name, photo);
        });
    });
    MainWindow::setToolWindowOpener([](int tool) {
        OnlineWeb* web = OnlineWeb::instance();
        if (web == nullptr)
            return;
        if (tool == Tool_AiPainting)
            web->showAiPainting();
        else if (tool == Tool_Gallery)
            web->showOnlineGallery();
    });
    AccountDisplay::setPersonalCentreOpener([] {
        if (OnlineWeb* web = OnlineWeb::instance())
            web->execPersonalCentre();
    });
}

void startAccountQuery(MainWindow* window)
{
    // The answer comes back queued from the query's own thread.
    auto* account = new AccountInfo(window);
    QObject::connect(account, &AccountInfo::signal_setToken_toUI, window, &MainWindow::slot_setToken_toUI);
    account->start(QThread::InheritPriority);
}
