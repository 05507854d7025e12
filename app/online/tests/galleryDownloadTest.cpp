// Online-gallery items from the loopback HTTPS server: saved into user/docs/ and opened by type,
// error answers and oversized items refused, hostile names kept out of the folder.
#include "foundation/tests/appTestMain.h"
#include "online/GalleryDocumentArea.h"
#include "online/MyNetworkrequest.h"
#include "online/onlineSettings.h"
#include "onlineTestSupport.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDirMgr.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QtTest>

// Records what the download asked of the document area.
class RecordingArea : public GalleryDocumentArea {
public:
    // The count reported to the download. At 1 only the start page is open; openDocument raises it
    // as a real area would.
    int documents = 1;
    QStringList calls;
    // Written by importVector and read by the test once receive has returned.
    bool vectorOnWorkerThread = false;
    QSize importedPictureSize;

    int documentCount() const override { return documents; }
    void openDocument(const QString& path) override
    {
        calls << "open:" + path;
        ++documents;
    }
    // Loads the picture at once, so importedPictureSize is the size of the file as handed over,
    // after any reduction.
    bool importPicture(const QString& path) override
    {
        calls << "picture:" + path;
        const QImage image(path);
        importedPictureSize = image.size();
        return !image.isNull();
    }
    // Runs on a worker thread, so it leaves the calls list alone; the outcome reaches the list
    // through vectorImportEnded. Text without "<svg" counts as a failed import.
    bool importVector(const QString& path) override
    {
        vectorOnWorkerThread = QThread::currentThread() != qApp->thread();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("<svg");
    }
    void vectorImportEnded(bool imported) override
    {
        // The bool is formatted as a number: "vector ended:1" for success, "vector ended:0" for
        // failure.
        calls << QString("vector ended:%1").arg(imported);
    }
    void closeOnlineGallery() override { calls << "close gallery"; }
    void closeAiPainting() override { calls << "close ai"; }
};

namespace {

OnlineTestSupport& support() { return onlineTestSupport(); }

// The PNG carries its dots per metre with it, and the download reads them back to decide how many
// pixels a picture may have.
QByteArray pngBytes(int width, int height, int dotsPerMeter)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the "<svg" that RecordingArea::importVector looks for.
const QByteArray kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"5\" "
    "height=\"5\"/></svg>";
const QByteArray kProject = "project document bytes";

}  // namespace

// The tests share one server, one RecordingArea and the static settings of MyNetworkrequest.
// QtTest calls init() before each test and each data row, which puts the area, the size limit and
// the logs back to a known state.
class GalleryDownloadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString failure = support().setUp();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        LoopbackHttpsServer& server = support().server;
        server.setResponse("/items/42/star.png", {200, "image/png", pngBytes(40, 30, 3780)});
        server.setResponse("/items/7/wave.svg", {200, "image/svg+xml", kSvg});
        server.setResponse("/items/9/job.qazt", {200, "application/octet-stream", kProject});
        server.setResponse("/items/3/plain", {200, "application/octet-stream", "plain"});
        server.setResponse("/items/4/loud.PNG", {200, "image/png", pngBytes(8, 8, 3780)});
        // An error status with a body, under an address that looks like a picture: only the status
        // tells the download to refuse it.
        server.setResponse("/items/5/broken.png", {500, "text/html", "<html>error</html>"});
        // Registered once by address. init() assigns a fresh value to the same object, so the
        // pointer stays valid for the whole run.
        MyNetworkrequest::setDocumentArea(&m_area);
    }
    void cleanupTestCase()
    {
        // Unregistered first, because m_area goes away with the test object while the static
        // pointer would remain.
        MyNetworkrequest::setDocumentArea(nullptr);
        support().tearDown();
    }
    void init()
    {
        support().clearBoxes();
        support().clearLog();
        support().server.clearRequests();
        m_area = RecordingArea();
        // The limit is static and outlives a test. Without this reset, a test that lowers it to
        // 10000 would make later downloads fail.
        MyNetworkrequest::setMaxDownloadBytes(qint64(256) << 20);
    }

    void itemsOpenByType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QString>("savedName");
        QTest::addColumn<QStringList>("calls");

        // A placeholder: itemsOpenByType replaces "DOCS/" with the real folder before it compares.
        const QString docs = "DOCS/";
        // With only the start page open, a call of openDocument with an empty path comes first, so
        // that the picture has a document to go into. With two documents the picture goes straight
        // in.
        QTest::newRow("picture, start page only")
            << "/items/42/star.png" << "Star" << 1 << "Star.png"
            << QStringList{"open:", "picture:" + docs + "Star.png", "close gallery", "close ai"};
        QTest::newRow("picture into the open document")
            << "/items/42/star.png" << "Star" << 2 << "Star.png"
            << QStringList{"picture:" + docs + "Star.png", "close gallery", "close ai"};
        QTest::newRow("vector drawing") << "/items/7/wave.svg" << "Wave" << 2 << "Wave.svg"
                                        << QStringList{"vector ended:1", "close gallery"};
        QTest::newRow("project document")
            << "/items/9/job.qazt" << "Job" << 2 << "Job.qazt"
            << QStringList{"close gallery", "open:" + docs + "Job.qazt"};
        // The saved name is name, "." and suffix, so an empty suffix leaves "Plain.". The item is
        // saved, but no call follows because no type matches.
        QTest::newRow("no suffix") << "/items/3/plain" << "Plain" << 2 << "Plain." << QStringList();
        // The suffix keeps its case and types are matched with case, so "PNG" is saved but not
        // opened.
        QTest::newRow("suffix in capitals") << "/items/4/loud.PNG" << "Loud" << 2 << "Loud.PNG"
                                            << QStringList();
    }

    void itemsOpenByType()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(int, documents);
        QFETCH(QString, savedName);
        QFETCH(QStringList, calls);

        const QString docs = online::workFolder() + "/user/docs/";
        calls.replaceInStrings("DOCS/", docs);
        m_area.documents = documents;
        MyNetworkrequest request;
        // Returns only when the item has been dealt with, the import on the worker thread
        // included, so the checks can follow directly.
        request.receive(support().server.baseUrl() + path, name);

        QCOMPARE(m_area.calls, calls);
        QVERIFY(support().boxes().isEmpty());
        QVERIFY(QFile::exists(docs + savedName));
        // The calls list cannot show which thread did the import, hence the separate flag.
        if (path.endsWith(".svg"))
            QVERIFY(m_area.vectorOnWorkerThread);
        if (path.endsWith(".qazt"))
            QCOMPARE(fileBytes(docs + savedName), kProject);
    }

    void errorAnswerIsNeitherSavedNorOpened()
    {
        const QString saved = online::workFolder() + "/user/docs/Broken.png";
        // This test may run alone, before any download has made the folder.
        QDir().mkpath(online::workFolder() + "/user/docs");
        QFile good(saved);
        // An earlier file under the target name shows that a failed download leaves existing
        // content as it was, and does not merely skip opening it.
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("earlier download");
        good.close();

        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/5/broken.png", "Broken");
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        QVERIFY(m_area.calls.isEmpty());
        QCOMPARE(fileBytes(saved), QByteArray("earlier download"));
    }

    void untrustedServerIsRefused()
    {
        online::setCaFile(support().certificates.foreignCaFile);
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/42/star.png", "Untrusted");
        // Restored before the checks: a failing QCOMPARE returns from the function and would leave
        // the later tests with the foreign authorities.
        online::setCaFile(support().certificates.caFile);
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        QVERIFY(m_area.calls.isEmpty());
        QVERIFY(!QFile::exists(online::workFolder() + "/user/docs/Untrusted.png"));
    }

    void hostileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("parent folder") << "../../escaped" << "/items/42/star.png";
        QTest::newRow("absolute") << "/tmp/escaped" << "/items/42/star.png";
        QTest::newRow("backslash") << "..\\escaped" << "/items/42/star.png";
        // "." joined with the separating dot and the empty suffix of /items/3/plain gives "..", so
        // the complete file name has to be checked, not just the name passed in.
        QTest::newRow("dot dot whole name") << "." << "/items/3/plain";
        QTest::newRow("control character") << "a\nb" << "/items/42/star.png";
    }

    void hostileNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        // Lists the top level only. Seen from user/docs/, "../../escaped" would land exactly
        // there, as escaped.png.
        const QStringList before = QDir(online::workFolder()).entryList(QDir::AllEntries | QDir::Hidden);
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + path, name);
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        QVERIFY(m_area.calls.isEmpty());
        QVERIFY(support().server.requestHeads().isEmpty());  // nothing was even fetched
        QCOMPARE(QDir(online::workFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
        // One level up from user/docs/ is user/, which the listing above does not look into.
        QVERIFY(!QFile::exists(online::workFolder() + "/user/escaped.png"));
    }

    void oversizedItemsAreRefused_data()
    {
        QTest::addColumn<bool>("announced");
        // With the length announced, the download can refuse from the header; without it, it has
        // to count the bytes as they arrive.
        QTest::newRow("length announced") << true;
        QTest::newRow("length unknown") << false;
    }

    void oversizedItemsAreRefused()
    {
        QFETCH(bool, announced);
        LoopbackResponse big{200, "image/png", QByteArray(50000, 'b')};
        big.sendLength = announced;
        big.blockSize = 1000;
        support().server.setResponse("/items/8/huge.png", big);
        // A fifth of the item's 50000 bytes, so the limit is passed long before the end.
        MyNetworkrequest::setMaxDownloadBytes(10000);
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/8/huge.png", "Huge");
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        QVERIFY(m_area.calls.isEmpty());
        QVERIFY(!QFile::exists(online::workFolder() + "/user/docs/Huge.png"));

        // The same item within the limit is taken.
        MyNetworkrequest::setMaxDownloadBytes(50000);
        support().clearBoxes();
        MyNetworkrequest again;
        // Called directly because the body is 50000 times the letter b: receive would go on to
        // import it as a picture and fail.
        QVERIFY(again.downloadFile_imge(support().server.baseUrl() + "/items/8/huge.png", "Huge.bin"));
        // The limit is inclusive: 50000 bytes pass a limit of 50000.
        QCOMPARE(fileBytes(online::workFolder() + "/user/docs/Huge.bin").size(), 50000);
    }

    void anItemOfUnknownSizeIsStoppedAtTheLimit()
    {
        // More than the limit, then nothing: only a download that stops itself at the limit
        // returns before the watchdog lets the server end the answer.
        LoopbackResponse endless{200, "image/png", QByteArray(40000, 'e')};
        endless.sendLength = false;
        // 20000 bytes are twice the limit, so the download has enough to stop on before the server
        // falls silent.
        endless.stallAfterBytes = 20000;
        support().server.setResponse("/items/1/endless.png", endless);
        MyNetworkrequest::setMaxDownloadBytes(10000);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Ends the held answer so that a download without its own stop fails the test instead of
        // hanging it. The timer can fire only while receive runs an event loop on this thread.
        connect(&watchdog, &QTimer::timeout, [] { support().server.releaseHeld(); });
        watchdog.start(60000);
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/1/endless.png", "Endless");
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        // Polled, because the server notices the closed connection on its own time, possibly after
        // receive has returned.
        QTRY_COMPARE(support().server.heldClosedByClient(), 1);
        QVERIFY(!QFile::exists(online::workFolder() + "/user/docs/Endless.png"));
    }

    void oversizedPicturesAreReducedBeforeImport()
    {
        // One dot per metre allows 100 pixels each way.
        support().server.setResponse("/items/6/wide.png", {200, "image/png", pngBytes(400, 200, 1)});
        // Two documents, so that the picture import is the first recorded call and no openDocument
        // comes before it.
        m_area.documents = 2;
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/6/wide.png", "Wide");
        const QString reduced =
            QString::fromStdString(QovDirMgr::filePath(QovDirMgr::systemPath(), L"temp").getPathA())
            + ".png";
        // The reduced copy goes to a temporary file, and that path is imported in place of the
        // download in user/docs/.
        QCOMPARE(m_area.calls.value(0), "picture:" + reduced);
        // The width sets the scale: 400 down to 100 is a quarter, and 200 becomes 50, so the
        // proportions stay.
        QCOMPARE(m_area.importedPictureSize, QSize(100, 50));

        // 96 dpi allows 378000 pixels: a 400 x 300 picture goes in as it is.
        m_area.calls.clear();
        MyNetworkrequest plain;
        plain.receive(support().server.baseUrl() + "/items/42/star.png", "Star");
        // star.png is 40 x 30 pixels at 3780 dots per metre, far below the limit, so the
        // downloaded file itself is imported and no copy is made.
        QCOMPARE(m_area.calls.value(0),
                 "picture:" + online::workFolder() + "/user/docs/Star.png");
        QCOMPARE(m_area.importedPictureSize, QSize(40, 30));
    }

    void failedImportShowsTheFailureBox()
    {
        // The download succeeds here; only the import fails, since the body has no "<svg" in it.
        support().server.setResponse("/items/2/bad.svg", {200, "image/svg+xml", "not a drawing"});
        m_area.documents = 2;
        MyNetworkrequest request;
        request.receive(support().server.baseUrl() + "/items/2/bad.svg", "Bad");
        QCOMPARE(support().boxes(), QStringList{"Tip|Operation failed"});
        // The end of the import is reported and the gallery closed even on failure; the box comes
        // in addition.
        QCOMPARE(m_area.calls, QStringList({"vector ended:0", "close gallery"}));
    }

private:
    RecordingArea m_area;
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
APP_TEST_MAIN(GalleryDownloadTest)
#include "galleryDownloadTest.moc"
