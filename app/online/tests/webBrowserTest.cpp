// The embedded browser with the web engine running (under a virtual X server): the bridge
// reaches the application's own pages and no other, links out of them go to the desktop's
// browser, and device permissions are refused.
#include "foundation/UiParamMgr.h"
#include "online/Browser.h"
#include "online/BrowserWindow.h"
#include "online/EmbeddedWebPage.h"
#include "online/OnlineGalleryPageDialog.h"
#include "online/WebObject.h"
#include "online/WebPage.h"
#include "online/WebTabWidget.h"
#include "online/WebView.h"
#include "online/webFolder.h"

#include "qovlink/qovDirMgr.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kLoadTimeoutMs = 60000;  // the first load starts the engine's processes

// Reads the token through the bridge and shows it as the title; "no-bridge" without one.
const char* const kTokenPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\">\n"
    "<script src=\"qwebchannel.js\"></script></head><body><a id=\"out\" href=\"https://example.com/x\">out</a>\n"
    "<script>\n"
    "if (typeof qt === 'undefined' || typeof QWebChannel === 'undefined') {\n"
    "  document.title = 'no-bridge';\n"
    "} else {\n"
    "  new QWebChannel(qt.webChannelTransport, function(channel) {\n"
    "    var o = channel.objects.nativeObj;\n"
    "    o.singal_js_to_cpp_getToken.connect(function(t, route, lang, shop, server) {\n"
    "      document.title = 'token:' + t + '|' + route + '|' + shop;\n"
    "    });\n"
    "    o.js_to_cpp_getToken();\n"
    "  });\n"
    "}\n"
    "</script></body></html>\n";

const char* const kLocationPage =
    "<!DOCTYPE html><html><body><script>\n"
    "navigator.geolocation.getCurrentPosition(\n"
    "  function() { document.title = 'granted'; },\n"
    "  function(e) { document.title = 'refused:' + e.code; });\n"
    "</script></body></html>\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

// Takes the URLs the application hands to the desktop's browser.
class DesktopBrowserSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl& url) { urls.append(url); }
};

class WebBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The SDK's per-user folders (settings file included) live in a temporary home.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        online::setWebFolder(m_home.filePath("web"));
        QFile library(":/qtwebchannel/qwebchannel.js");
        QVERIFY(library.open(QIODevice::ReadOnly));
        const QByteArray script = library.readAll();
        for (const QString folder : {m_home.filePath("web/Vrex"), m_home.filePath("elsewhere")}) {
            QVERIFY(writeFile(folder + "/qwebchannel.js", script));
            QVERIFY(writeFile(folder + "/index.html", kTokenPage));
        }
        QVERIFY(writeFile(m_home.filePath("web/Vrex/location.html"), kLocationPage));
        QDesktopServices::setUrlHandler("https", &m_desktop, "openUrl");
    }

    // The gallery dialog shows the OEM's page on its route, one window however often it is asked
    // for; its picture goes to the screenshots.
    void galleryDialogShowsTheOwnPage()
    {
        UiParam param = UiParamMgr::instance()->get();
        param.token = "tok-web";
        UiParamMgr::instance()->set(param);
        const QString oemPage = online::oemPagePath();
        QVERIFY(writeFile(oemPage, kTokenPage));
        QVERIFY(QFile::copy(m_home.filePath("web/Vrex/qwebchannel.js"),
                            QFileInfo(oemPage).absoluteDir().filePath("qwebchannel.js"))
                || QFileInfo::exists(QFileInfo(oemPage).absoluteDir().filePath("qwebchannel.js")));
        OnlineGalleryPageDialog* dialog = OnlineGalleryPageDialog::instance();
        QCOMPARE(OnlineGalleryPageDialog::instance(), dialog);
        dialog->resize(800, 500);
        dialog->reload();
        dialog->showNormal();
        WebView* view = dialog->page().window()->currentTab();
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("token:tok-web|/pages/gallery/gallery|1000000000000000001"),
                                  kLoadTimeoutMs);
        QVERIFY(dialog->page().window()->tabWidget()->tabBar()->isHidden());
        QDir().mkpath(APP_SCREENS_DIR);
        QVERIFY(dialog->grab().save(QString(APP_SCREENS_DIR) + "/OnlineGalleryPageDialog.png"));
        dialog->hide();
    }

    // An OEM without a page folder: the page says the online service is not configured, not
    // the browser's error about a file it could not read.
    void aMissingPageFolderShowsTheNotConfiguredPage()
    {
        QWidget host;
        host.resize(600, 360);
        EmbeddedWebPage page;
        page.embed(&host, "/pages/gallery/gallery", QUrl::fromLocalFile(m_home.filePath("web/NoSuchOem/index.html")));
        host.show();
        WebView* view = page.window()->currentTab();
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("The online service is not configured."), kLoadTimeoutMs);
        QDir().mkpath(APP_SCREENS_DIR);
        QVERIFY(host.grab().save(QString(APP_SCREENS_DIR) + "/OnlineNotConfigured.png"));
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }

    void ownPageReadsTheTokenAndRoute()
    {
        UiParam param = UiParamMgr::instance()->get();
        param.token = "tok-web";
        UiParamMgr::instance()->set(param);
        WebView* view = load(m_home.filePath("web/Vrex/index.html"));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("token:tok-web|/pages/gallery/gallery|1000000000000000001"),
                                  kLoadTimeoutMs);

        // A link out of the application's pages opens in the desktop's browser, not here.
        const QUrl before = view->url();
        view->page()->runJavaScript("document.getElementById('out').click();");
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop.urls.size(), 1, kLoadTimeoutMs);
        QCOMPARE(m_desktop.urls.at(0), QUrl("https://example.com/x"));
        QCOMPARE(view->url(), before);
    }

    void otherPageGetsNoBridge()
    {
        WebView* view = load(m_home.filePath("elsewhere/index.html"));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("no-bridge"), kLoadTimeoutMs);
    }

    void locationIsRefused()
    {
        qRegisterMetaType<QWebEnginePage::Feature>();
        WebView* view = load(m_home.filePath("web/Vrex/location.html"));
        QSignalSpy requests(view->page(), &QWebEnginePage::featurePermissionRequested);
        QTRY_VERIFY_WITH_TIMEOUT(view->title().startsWith("refused:"), kLoadTimeoutMs);
        // The page asked, and the answer was ours: 1 is PERMISSION_DENIED (an allowed request
        // without a position source would end in 2, POSITION_UNAVAILABLE).
        QCOMPARE(view->title(), QString("refused:1"));
        QCOMPARE(requests.count(), 1);
        for (auto feature : {QWebEnginePage::MediaAudioCapture, QWebEnginePage::MediaVideoCapture,
                             QWebEnginePage::MediaAudioVideoCapture, QWebEnginePage::Geolocation,
                             QWebEnginePage::DesktopVideoCapture, QWebEnginePage::DesktopAudioVideoCapture,
                             QWebEnginePage::Notifications, QWebEnginePage::MouseLock})
            QCOMPARE(WebPage::featurePolicy(feature), QWebEnginePage::PermissionDeniedByUser);
    }

private:
    WebView* load(const QString& file)
    {
        m_browser.reset(new Browser);
        m_browser->m_nextUrl = "/pages/gallery/gallery";
        m_window.reset(m_browser->createWindow(nullptr));
        m_window->resize(640, 480);
        m_window->tabWidget()->openUrl(QUrl::fromLocalFile(file));
        return m_window->currentTab();
    }

    QTemporaryDir m_home;
    DesktopBrowserSink m_desktop;
    std::unique_ptr<BrowserWindow> m_window;
    std::unique_ptr<Browser> m_browser;
};

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WebBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "webBrowserTest.moc"
