// The browser module as the program uses it (under a virtual X server): a process that shows no
// online page never maps the web engine; the first online window loads the module from the
// plug-in folder and shows its page; a folder without the module gives no module and no crash.
#include "online/OnlineWeb.h"
#include "foundation/tests/mappedLibraries.h"

#include "qovlink/qovDirMgr.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using app_test::mapped;

namespace {
constexpr int kLoadTimeoutMs = 60000;  // the first load starts the engine's processes

// The first descendant of a class the test does not link (the module's own classes).
QObject* findByClassName(QObject* root, const char* className)
{
    for (QObject* child : root->findChildren<QObject*>()) {
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            return child;
    }
    return nullptr;
}
}  // namespace

class WebModuleTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    int m_setUps = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        OnlineWeb::setWhenLoaded([this](OnlineWeb&) { ++m_setUps; });
    }

    // Runs first: nothing before it has asked for an online page.
    void nothingOfTheWebEngineIsMappedBeforeFirstUse()
    {
        QVERIFY(OnlineWeb::loaded() == nullptr);
        QVERIFY(!mapped("libQt5WebEngine"));
        QVERIFY(!mapped("libQt5WebChannel"));
    }

    void aFolderWithoutTheModuleGivesNoModule()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        OnlineWeb::setModuleFolder(empty.path());
        QVERIFY(OnlineWeb::instance() == nullptr);
        QVERIFY(OnlineWeb::loaded() == nullptr);
        QCOMPARE(m_setUps, 0);
        QVERIFY(!mapped("libQt5WebEngine"));
        OnlineWeb::setModuleFolder(QString());
    }

    // The program's plug-in folder is the SDK's; an OEM without a page folder: the AI painting
    // window shows the page saying the online service is not configured.
    void theFirstOnlineWindowLoadsTheModuleAndShowsItsPage()
    {
        QCOMPARE(OnlineWeb::modulePath(),
                 QString::fromStdString(QovDirMgr::pluginPath().getPathA()) + "/" + OnlineWeb::kModuleFileName);
        OnlineWeb* web = OnlineWeb::instance();
        QVERIFY2(web != nullptr, qPrintable(OnlineWeb::modulePath()));
        QCOMPARE(OnlineWeb::loaded(), web);
        QCOMPARE(OnlineWeb::instance(), web);
        QCOMPARE(m_setUps, 1);
        QVERIFY(mapped("libQt5WebEngineCore"));

        QWidget* dialog = web->showAiPainting();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QObject* view = findByClassName(dialog, "WebView");
        QVERIFY(view != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(),
                                  QString("The online service is not configured."), kLoadTimeoutMs);
        web->closeAiPainting();
        QVERIFY(!dialog->isVisible());
    }

    // The start page's web view: made in its host, deleted on request with its popup view.
    void theStartPageViewIsMadeAndDeleted()
    {
        OnlineWeb* web = OnlineWeb::instance();
        QVERIFY(web != nullptr);
        QWidget host;
        QPointer<QWidget> view = web->createHomePageView(&host, "about:blank");
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), &host);
        web->deleteHomePageViews();
        QVERIFY(view.isNull());
        web->deleteHomePageViews();
    }
};

int main(int argc, char** argv)
{
    // As the program does: the engine, loaded after the application object exists, shares the
    // windows' GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QApplication app(argc, argv);
    WebModuleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "webModuleTest.moc"
