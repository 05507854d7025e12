// The HTTP requests, the account query, the package and firmware checks and their downloads,
// against the loopback HTTPS server.
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "online/AccountInfo.h"
#include "online/FpgaAppInfo.h"
#include "online/FpgaFlash.h"
#include "online/HttpRequest.h"
#include "online/SoftwareUpdate.h"
#include "online/SoftwareUpdateInfo.h"
#include "online/curlLibrary.h"
#include "online/curlRequest.h"
#include "online/onlineSettings.h"
#include "onlineTestSupport.h"
#include "widgets/CMessageBox.h"
#include "widgets/DownloadProgressDialog.h"
#include "foundation/tests/mappedLibraries.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

OnlineTestSupport& support() { return onlineTestSupport(); }

// Builds the JSON by hand: the data object is opened in the first line and closed with the outer
// one in the last. "2.0.7" without an address gives
// {"code":0,"msg":"ok","data":{"version":"2.0.7"}}. Nothing is escaped, so the arguments must not
// contain quotes or backslashes.
QByteArray packageAnswer(const QString& version, const QString& fileUrl)
{
    QByteArray data = "{\"version\":\"" + version.toUtf8() + "\"";
    if (!fileUrl.isEmpty())
        data += ",\"fileUrl\":\"" + fileUrl.toUtf8() + "\"";
    return "{\"code\":0,\"msg\":\"ok\",\"data\":" + data + "}}";
}

// A missing file and an empty one both give an empty array, so a check with isEmpty() accepts
// either.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The separators are the native ones because the cases compare this as text with m_filePath.
QString updateFile(const QString& name)
{
    return QDir::toNativeSeparators(online::updateFolder() + name);
}

// Stores a changed copy, so the other parameters stay. The values last beyond the case; a case
// that depends on them sets them itself.
void setAccountSettings(const QString& token, const QString& serverUrl)
{
    UiParam param = UiParamMgr::instance()->get();
    param.token = token.toStdString();
    param.serverUrl = serverUrl.toStdString();
    UiParamMgr::instance()->set(param);
}

// Receives the account signal as the main window does: on the GUI thread, queued.
class AccountReceiver : public QObject {
    Q_OBJECT
public:
    QStringList arguments;
    bool onGuiThread = false;
public slots:
    // The receiver lives on the GUI thread, so a signal emitted in the worker's thread is queued
    // and arrives only once the event loop runs.
    void slot_setToken_toUI(QString token, QString name, QString photo)
    {
        arguments = QStringList{token, name, photo};
        onGuiThread = QThread::currentThread() == qApp->thread();
    }
};

// 20003 bytes, more than one TLS record can hold, so the file arrives in several reads; the
// different ending shows that the last piece came too.
const QByteArray kFirmware = QByteArray(20000, 'f') + "end";

}  // namespace

// QtTest runs the cases in the order they stand here, and they share one process: the server with
// its responses, the loaded libcurl, the account settings and static members of the classes under
// test all carry over. The case about opening libcurl therefore has to stay first, and a case that
// reads static values sets them before it starts.
class OnlineHttpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString failure = support().setUp();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Stays set for all cases, since init() clears the recorded requests but not the
        // responses.
        support().server.setResponse("/fw/app.xrbf", {200, "application/octet-stream", kFirmware});
    }
    void cleanupTestCase() { support().tearDown(); }
    // Runs before each data row as well. The authority is put back because some cases switch to
    // the foreign one, and the downloaded file is removed so that finding it later proves a
    // download in this very row.
    void init()
    {
        support().clearBoxes();
        support().clearLog();
        support().server.clearRequests();
        support().answer = nullptr;
        online::setCaFile(support().certificates.caFile);
        QFile::remove(updateFile("app.xrbf"));
    }

    // libcurl is opened by the first request, not at start. When it cannot be opened, each kind
    // of request fails with a code of its own and the reason in the log, a download says so in a
    // box, nothing reaches the server; a later request opens it.
    void libcurlIsOpenedByTheFirstRequest()
    {
        const auto curlMapped = [] { return app_test::mapped("libcurl.so"); };
        // Holds only while nothing in this process has made a request yet.
        QVERIFY(!curlMapped());
        support().server.setResponse("/hello", {200, "text/plain", "hello there"});
        const std::string url = (support().server.baseUrl() + "/hello").toStdString();
        std::string response;
        std::string cookie;

        online::setCurlLibraryFile("libcurl-not-installed.so.4");
        // All three ways to send a request fail with the same code and touch neither the response
        // nor the server, as checked further down.
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_FAILED_INIT));
        QCOMPARE(int(curl_post_req(url, "{}", response)), int(CURLE_FAILED_INIT));
        QCOMPARE(int(online::fetchAnswer(url, response)), int(CURLE_FAILED_INIT));
        HttpRequest helper;
        // The slot only stores version and address; forceUpdate() then starts the download.
        helper.slot_forceUpdate(QString(), support().server.baseUrl() + "/fw/app.xrbf");
        helper.forceUpdate();
        // Entries read "title|text", here with an empty title. The single box comes from the
        // download; the three plain requests before it show none.
        QCOMPARE(support().boxes(), QStringList{"|发生错误"});
        QVERIFY(helper.m_filePath.isEmpty());
        QVERIFY(response.empty());
        QVERIFY(support().server.requestHeads().isEmpty());
        QVERIFY(support().logHas("online services unavailable"));
        QVERIFY(support().logHas("libcurl-not-installed.so.4"));
        QVERIFY(!curlMapped());

        // The failed attempt is not final: with the right name set, the next request opens the
        // library.
        online::setCurlLibraryFile(online::kCurlLibraryFile);
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_OK));
        QCOMPARE(QByteArray::fromStdString(response), QByteArray("hello there"));
        QVERIFY(curlMapped());
    }

    void getTrustsOnlyTheConfiguredAuthority()
    {
        support().server.setResponse("/hello", {200, "text/plain", "hello there"});
        const std::string url = (support().server.baseUrl() + "/hello").toStdString();
        std::string response;
        std::string cookie;
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_OK));
        QCOMPARE(QByteArray::fromStdString(response), QByteArray("hello there"));

        // A new authority counts from the next request on, without opening the library again.
        online::setCaFile(support().certificates.foreignCaFile);
        // Cleared because the check below wants to see that the refused request added nothing.
        response.clear();
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_PEER_FAILED_VERIFICATION));
        QVERIFY(response.empty());
        // The same host under another name does not match its certificate.
        online::setCaFile(support().certificates.caFile);
        // The authority is the right one again, so only the host name check is left to refuse
        // this: the certificate names the IP address alone.
        const std::string byName =
            QString("https://localhost:%1/hello").arg(support().server.port()).toStdString();
        QCOMPARE(int(curl_get_req(byName, response, cookie)), int(CURLE_PEER_FAILED_VERIFICATION));
    }

    void getSendsTheCookieOnlyWhenGiven()
    {
        support().server.setResponse("/cookie", {200, "text/plain", "ok"});
        const std::string url = (support().server.baseUrl() + "/cookie").toStdString();
        std::string response;
        std::string noCookie;
        QCOMPARE(int(curl_get_req(url, response, noCookie)), int(CURLE_OK));
        std::string cookie = "session=s1";
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_OK));
        const QList<QByteArray> heads = support().server.requestHeads();
        QCOMPARE(heads.size(), 2);
        // Lower-cased first, so that the header would be found in any spelling.
        QVERIFY(!heads.at(0).toLower().contains("cookie:"));
        QVERIFY(heads.at(1).contains("Cookie: session=s1"));
        QVERIFY(heads.at(1).contains("User-Agent: Mozilla/5.0"));
    }

    void getAppendsAndReportsARefusedConnection()
    {
        // The text already there has to survive a failed request: the string is the caller's and
        // is not cleared.
        std::string response = "kept";
        std::string cookie;
        const std::string url =
            QString("https://127.0.0.1:%1/x").arg(OnlineTestSupport::closedPort()).toStdString();
        QCOMPARE(int(curl_get_req(url, response, cookie)), int(CURLE_COULDNT_CONNECT));
        QCOMPARE(QByteArray::fromStdString(response), QByteArray("kept"));
    }

    void postVerifiesThePeerAndLogsNothing()
    {
        support().server.setResponse("/post", {200, "application/json", "{\"code\":0}"});
        const std::string url = (support().server.baseUrl() + "/post").toStdString();
        std::string response;
        QCOMPARE(int(curl_post_req(url, "{\"a\":1}", response)), int(CURLE_OK));
        QCOMPARE(QByteArray::fromStdString(response), QByteArray("{\"code\":0}"));
        // value(0) gives an empty array when nothing was recorded, so the checks below fail
        // instead of reading past the list.
        const QByteArray head = support().server.requestHeads().value(0);
        QVERIFY(head.startsWith("POST /post "));
        QVERIFY(head.contains("Content-Type: application/json"));
        // The body {"a":1} is 7 bytes long.
        QVERIFY(head.contains("Content-Length: 7"));

        online::setCaFile(support().certificates.foreignCaFile);
        response.clear();
        QCOMPARE(int(curl_post_req(url, "{}", response)), int(CURLE_PEER_FAILED_VERIFICATION));
        QVERIFY(support().logLines().isEmpty());
    }

    // "emitted" holds the signal's arguments in the order token, name, photo, and an empty list
    // means that no signal may come. "logged" is a piece of text that has to appear in the log.
    void accountQuery_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("logged");

        QTest::newRow("complete user") << QByteArray(
            "{\"code\":0,\"data\":{\"name\":\"Li\",\"token\":\"tok-answer-77\",\"photo\":\"p.png\"}}")
                                       << true << QStringList{"tok-answer-77", "Li", "p.png"}
                                       << "name: Li";
        // Missing fields arrive as empty strings; the signal is still sent.
        QTest::newRow("name only") << QByteArray("{\"code\":0,\"data\":{\"name\":\"Li\"}}") << true
                                   << QStringList{"", "Li", ""} << "name: Li";
        QTest::newRow("no code counts as success")
            << QByteArray("{\"data\":{\"name\":\"Wu\",\"token\":\"tok-answer-78\",\"photo\":\"w.jpg\"}}")
            << true << QStringList{"tok-answer-78", "Wu", "w.jpg"} << "name: Wu";
        // An object without members is handled like a value that is no object: it is logged and no
        // signal follows.
        QTest::newRow("empty data") << QByteArray("{\"code\":0,\"data\":{}}") << true
                                    << QStringList() << "Received JSON is not an object.";
        QTest::newRow("data not an object") << QByteArray("{\"code\":0,\"data\":\"Li\"}") << true
                                            << QStringList() << "Received JSON is not an object.";
        QTest::newRow("answer not an object") << QByteArray("[1,2]") << true << QStringList()
                                              << "Received JSON is not an object.";
        QTest::newRow("service code") << QByteArray("{\"code\":1001,\"data\":{\"name\":\"Li\"}}")
                                      << true << QStringList() << "AccountInfo curl_get_req:";
        // Status 200 with a body that is not JSON: the transfer succeeds and the parser has to
        // refuse it.
        QTest::newRow("HTML page") << QByteArray("<html><body>Bad gateway</body></html>") << true
                                   << QStringList() << "Failed to parse JSON:";
        // 7 is CURLE_COULDNT_CONNECT.
        QTest::newRow("unreachable") << QByteArray() << false << QStringList()
                                     << "AccountInfo curl_get_req error: 7";
    }

    void accountQuery()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, reachable);
        QFETCH(QStringList, emitted);
        QFETCH(QString, logged);

        // Contains "%" and "&", which mean something in a URL. They have to go out as "%25" and
        // "%26", which turns "%2&x" into "%252%26x"; a bare "&" would end the token and begin
        // another parameter. The server compares the target as text, so a different encoding would
        // get the 404 page and fail the row.
        const QString token = "tok-stored-%2&x";
        const QByteArray target =
            "/app/user/getUserByToken?type=CHN&token=tok-stored-%252%26x&shopId=1000000000000000001";
        support().server.setResponse(target, {200, "application/json", answer});
        // The unreachable row uses a port on which nothing listens, so the prepared response is
        // never asked for.
        const QString server = reachable
                                   ? support().server.baseUrl()
                                   : QString("https://127.0.0.1:%1").arg(OnlineTestSupport::closedPort());
        setAccountSettings(token, server);

        AccountReceiver receiver;
        AccountInfo account(nullptr);
        connect(&account, &AccountInfo::signal_setToken_toUI, &receiver,
                &AccountReceiver::slot_setToken_toUI);
        QSignalSpy spy(&account, &AccountInfo::signal_setToken_toUI);
        account.start(QThread::InheritPriority);
        // wait() blocks this thread without running its event loop, so the queued call to the
        // receiver is still pending afterwards.
        QVERIFY(account.wait(60000));
        QCOMPARE(spy.count(), emitted.isEmpty() ? 0 : 1);
        if (!emitted.isEmpty()) {
            // Keeps the event loop running until the queued call has arrived. A plain comparison
            // would come too early and see an empty list.
            QTRY_COMPARE(receiver.arguments, emitted);
            QVERIFY(receiver.onGuiThread);
        }
        if (reachable)
            QCOMPARE(support().server.requestHeads().size(), 1);
        QVERIFY2(support().logHas(logged), qPrintable(support().logLines().join('\n')));
        // Neither the stored token nor the answer's reaches the log.
        const QString log = support().logLines().join('\n');
        // The stored token and those in the answers all begin with "tok-", so one search covers
        // them both.
        QVERIFY2(!log.contains("tok-"), qPrintable(log));
        // An error code from the service has to end the handling there, before the data is looked
        // at, although this row's data holds a name.
        if (QByteArray(QTest::currentDataTag()) == "service code")
            QVERIFY(!log.contains("Received JSON") && !log.contains("name:"));
    }

    // Without a token the thread ends at once: no request, no signal and no log line.
    void accountQueryWithoutTokenSendsNothing()
    {
        setAccountSettings(QString(), support().server.baseUrl());
        AccountInfo account(nullptr);
        QSignalSpy spy(&account, &AccountInfo::signal_setToken_toUI);
        account.start();
        QVERIFY(account.wait(60000));
        QCOMPARE(spy.count(), 0);
        QVERIFY(support().server.requestHeads().isEmpty());
        QVERIFY(support().logLines().isEmpty());
    }

    // The parts are joined as plain text: the slash at the end of the server address stays, which
    // gives "//app".
    void accountRequestAddress()
    {
        QCOMPARE(AccountInfo::requestUrl("https://a.example/", "ab"),
                 QString("https://a.example//app/user/getUserByToken?type=CHN&token=ab&shopId="
                         "1000000000000000001"));
    }

    // The rows pin how a version is judged against 2.0.0. The same version does nothing, a higher
    // patch number such as 2.0.7 asks first, and a higher minor or major number such as 2.1.0
    // downloads without asking. "promptAnswer" matters only in the rows where a question is
    // expected; the others pass 0.
    void versionDecision_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("withFileUrl");
        QTest::addColumn<int>("promptAnswer");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("downloaded");

        // A code without a dash leaves the numbers at -1 right after start: a mandatory update.
        QTest::newRow("no dash after start") << "2.0.7" << true << 0 << false << true;
        QTest::newRow("reference") << "QOV-2.0.0" << true << 0 << false << false;
        QTest::newRow("patch, declined") << "QOV-2.0.7" << true << int(CMessageBox::No) << true << false;
        QTest::newRow("patch, accepted") << "QOV-2.0.7" << true << int(CMessageBox::Yes) << true << true;
        QTest::newRow("minor") << "QOV-2.1.0" << true << 0 << false << true;
        QTest::newRow("major") << "QOV-3.0.0" << true << 0 << false << true;
        // The version alone would call for the download, but without an address there is nothing
        // to fetch and no box appears for it.
        QTest::newRow("mandatory without address") << "QOV-3.0.0" << false << 0 << false << false;
    }

    void versionDecision()
    {
        QFETCH(QString, version);
        QFETCH(bool, withFileUrl);
        QFETCH(int, promptAnswer);
        QFETCH(bool, prompted);
        QFETCH(bool, downloaded);

        // The numbers are static and keep what an earlier check stored, so the state right after
        // the start has to be put back by hand for this row.
        if (QByteArray(QTest::currentDataTag()) == "no dash after start")
            HttpRequest::mainVersionMajor = HttpRequest::mainVersionMinor =
                HttpRequest::mainVersionPatch = -1;
        const QString fileUrl = withFileUrl ? support().server.baseUrl() + "/fw/app.xrbf" : QString();
        LoopbackResponse answer{200, "application/json", packageAnswer(version, fileUrl)};
        answer.blockSize = 9;  // the answer arrives in many pieces
        support().server.setResponse("/version", answer);
        // Only the update question gets the row's answer. Other boxes, such as the one after the
        // download, are answered with Ok.
        support().answer = [promptAnswer](const QString&, const QString& title, int) {
            return title == "Update Available" ? promptAnswer : int(CMessageBox::Ok);
        };

        HttpRequest helper;
        helper.getUpdateInfo(support().server.baseUrl() + "/version");
        QCOMPARE(helper.versionCode, version);
        QCOMPARE(helper.versionUrl, fileUrl);

        const QStringList boxes = support().boxes();
        QCOMPARE(boxes.contains("Update Available|A new update is available. Do you want to update?"),
                 prompted);
        QCOMPARE(boxes.contains("|Download completed"), downloaded);
        // init() removed the file, so it can only exist if this row downloaded it.
        QCOMPARE(QFile::exists(updateFile("app.xrbf")), downloaded);
        if (downloaded) {
            QCOMPARE(helper.m_filePath, updateFile("app.xrbf"));
            QCOMPARE(fileBytes(helper.m_filePath), kFirmware);
        }
    }

    void malformedVersionAnswerChangesNothing()
    {
        support().server.setResponse("/version", {200, "text/html", "<html>oops</html>"});
        HttpRequest helper;
        // Set beforehand to show that an answer that cannot be parsed leaves the earlier value
        // alone and brings up no box.
        helper.versionCode = "QOV-2.0.0";
        helper.getUpdateInfo(support().server.baseUrl() + "/version");
        QCOMPARE(helper.versionCode, QString("QOV-2.0.0"));
        QVERIFY(support().logHas("Failed to parse JSON:"));
        QVERIFY(support().boxes().isEmpty());
    }

    void firmwareAddressQuerySetsOnlyTheAddress()
    {
        // In getUpdateInfo() a version this high would start a download. This query takes only the
        // address from the same kind of answer, so the version stays "kept" and no box appears.
        support().server.setResponse("/fpga", {200, "application/json",
                                               packageAnswer("QOV-9.9.9", "https://h/fw/x.xrbf")});
        HttpRequest helper;
        helper.versionCode = "kept";
        helper.getfpgaAppInfo(support().server.baseUrl() + "/fpga");
        QCOMPARE(helper.versionUrl, QString("https://h/fw/x.xrbf"));
        QCOMPARE(helper.versionCode, QString("kept"));
        QVERIFY(support().boxes().isEmpty());
    }

    void downloadOfAnErrorPageFails()
    {
        HttpRequest helper;
        // No response is set for this path, so the server answers with status 404 and a small HTML
        // page. That page must not pass for the firmware.
        helper.slot_forceUpdate("QOV-1.0.0", support().server.baseUrl() + "/fw/missing.xrbf");
        helper.fpga_downloadFile();
        QCOMPARE(support().boxes(), QStringList{"|发生错误"});
        QVERIFY(helper.m_filePath.isEmpty());
        // Holds whether the file was never made or was left empty.
        QVERIFY(fileBytes(updateFile("missing.xrbf")).isEmpty());
    }

    void downloadFromAForeignServerIsRefused()
    {
        online::setCaFile(support().certificates.foreignCaFile);
        HttpRequest helper;
        helper.slot_forceUpdate(QString(), support().server.baseUrl() + "/fw/app.xrbf");
        helper.forceUpdate();
        // The transfer fails in the TLS handshake, before any request is sent. The user sees the
        // same general error box as for other failures, and no path is kept.
        QCOMPARE(support().boxes(), QStringList{"|发生错误"});
        QVERIFY(helper.m_filePath.isEmpty());
        QVERIFY(fileBytes(updateFile("app.xrbf")).isEmpty());
    }

    void cancelEndsTheTransferAndTheNextOneRuns()
    {
        LoopbackResponse slow{200, "application/octet-stream", QByteArray(200000, 's')};
        // The head announces 200000 bytes but only 4096 follow, then the server holds the
        // connection. The download cannot finish by itself, so only the cancel can end it.
        slow.stallAfterBytes = 4096;
        support().server.setResponse("/fw/slow.bin", slow);

        HttpRequest helper;
        DownloadProgressDialog* dialog = helper.m_progressDialog;
        // Cancel as the user would, once the transfer has visibly started.
        QMetaObject::Connection cancel = connect(
            dialog, &DownloadProgressDialog::signal_DownloadProgress_valueChanged, dialog,
            [dialog](float percent) {
                // Waits for a report above zero, so that the cancel hits a running transfer. The
                // 4096 bytes sent are about 2 percent of the whole.
                if (percent > 0)
                    dialog->close();
            });
        helper.slot_forceUpdate(QString(), support().server.baseUrl() + "/fw/slow.bin");
        helper.forceUpdate();
        // The same helper and dialog are used again below; with the connection still in place, the
        // first progress of the second download would cancel that one too.
        disconnect(cancel);
        QVERIFY(helper.m_cancelled);
        QVERIFY(support().boxes().isEmpty());  // a cancel shows nothing
        QVERIFY(helper.m_filePath.isEmpty());
        QVERIFY(QFile::exists(updateFile("slow.bin")));  // the partial file stays

        // A second download with the same helper shows that the cancel does not stick: it has to
        // run to its end and show the only box of this case.
        helper.slot_forceUpdate(QString(), support().server.baseUrl() + "/fw/app.xrbf");
        helper.forceUpdate();
        QCOMPARE(support().boxes(), QStringList{"|Download completed"});
        QCOMPARE(fileBytes(helper.m_filePath), kFirmware);
    }

    // With no transfer running there is no handle to pause. Each call logs one line and returns.
    void pauseWithoutATransferOnlyLogs()
    {
        HttpRequest helper;
        helper.on_pauseDownload();
        helper.on_resumeDownload();
        QCOMPARE(support().logLines(),
                 QStringList({"CURL handle is not initialized.", "CURL handle is not initialized."}));
    }

    // A missing address ends the download before a request is made: the log gets one line and the
    // user sees no box.
    void firmwareDownloadWithoutAddressShowsNothing()
    {
        HttpRequest helper;
        helper.fpga_downloadFile();
        QVERIFY(support().boxes().isEmpty());
        QCOMPARE(support().logLines().size(), 1);
        QVERIFY(support().logLines().first().endsWith("this->versionUrl"));
    }

    void curlErrorTexts()
    {
        HttpRequest helper;
        FpgaFlash flash;
        helper.displayCurlErrorCodes(CURLE_COULDNT_RESOLVE_HOST);
        helper.displayCurlErrorCodes(CURLE_COULDNT_CONNECT);
        // Four calls but only three boxes expected below: this code, which libcurl returns when a
        // callback stops the transfer, shows nothing. A failed connection has no text of its own
        // and gets the general one.
        helper.displayCurlErrorCodes(CURLE_ABORTED_BY_CALLBACK);
        flash.displayCurlErrorCodes(CURLE_REMOTE_FILE_NOT_FOUND);
        QCOMPARE(support().boxes(), QStringList({"|无法解析主机名。无法解析指定的主机名。", "|发生错误",
                                                 "|远程文件未找到。指定的远程文件不存在。"}));
    }

    void messagesInBothLanguages()
    {
        QTranslator english;
        QVERIFY(english.load(":/Resources/lang/tr_en.qm"));
        // Has to be installed before the messages are made, since each text is looked up at that
        // moment.
        QCoreApplication::installTranslator(&english);
        {
            HttpRequest helper;
            FpgaFlash flash;
            SoftwareUpdate update;
            helper.displayCurlErrorCodes(CURLE_WRITE_ERROR);
            flash.displayCurlErrorCodes(CURLE_WRITE_ERROR);
            // The three classes have their own texts for the same codes: "Write error." from one
            // and "Write Error." from another are both as expected.
            update.displayCurlErrorCodes(CURLE_REMOTE_FILE_NOT_FOUND);
            helper.displayCurlErrorCodes(CURLE_SEND_ERROR);
            // Without an address no download can follow the prompt, so the prompt stays the last
            // box.
            helper.versionUrl.clear();
            helper.showUpdatePrompt();
        }
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(support().boxes(),
                 QStringList({"|Write error. An error occurred while writing to the local file.",
                              "|Write Error. An error occurred while writing to the local file.",
                              "|Remote File Not Found. The specified remote file does not exist.",
                              "|An error occurred",
                              "Update available|A new update is available. Do you want to update?"}));

        support().clearBoxes();
        // The texts in the code are mixed: without a translator the error messages are Chinese and
        // the update prompt is English. So the Chinese translation is tested on the prompt. In the
        // English one the title changes from "Update Available" to "Update available", which shows
        // that it was applied.
        QTranslator chinese;
        QVERIFY(chinese.load(":/Resources/lang/tr_chs.qm"));
        QCoreApplication::installTranslator(&chinese);
        {
            HttpRequest helper;
            helper.showUpdatePrompt();
        }
        QCoreApplication::removeTranslator(&chinese);
        QCOMPARE(support().boxes(), QStringList{"有可用更新|有新的更新可用，是否更新？"});
    }

    void firmwareCheckerEmitsVersionAndAddress()
    {
        // The firmware is asked for with packType=2; the application check further down uses
        // packType=1 on the same path.
        support().server.setResponse("/api/bconstant/getCode?code=tv5-mk2-q8&packType=2",
                                     {200, "application/json", packageAnswer("QOV-1.0.20", "A")});
        setAccountSettings(QString(), support().server.baseUrl());
        FpgaAppInfo checker(nullptr);
        QSignalSpy spy(&checker, &FpgaAppInfo::signal_forceUpdate);
        checker.start();
        QVERIFY(checker.wait(60000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("QOV-1.0.20"));
        // The address is passed on as received, even when it is no URL, as "A" here.
        QCOMPARE(spy.at(0).at(1).toString(), QString("A"));

        // Replaces the response for the same target. With a code other than 0 the checker sends no
        // signal at all.
        support().server.setResponse("/api/bconstant/getCode?code=tv5-mk2-q8&packType=2",
                                     {200, "application/json", "{\"code\":3,\"data\":{}}"});
        FpgaAppInfo refused(nullptr);
        QSignalSpy refusedSpy(&refused, &FpgaAppInfo::signal_forceUpdate);
        refused.start();
        QVERIFY(refused.wait(60000));
        QCOMPARE(refusedSpy.count(), 0);
    }

    void firmwareFlagAndDownload()
    {
        FpgaFlash flash;
        const QString address = support().server.baseUrl() + "/fw/app.xrbf";
        // The check stores the address and sets the flag, and forceUpdate() downloads only when
        // the flag is set. Version 2.0.0 leaves it unset, so the call below does nothing although
        // an address is known.
        flash.checkAndUpdateVersion(packageAnswer("QOV-2.0.0", address));
        QVERIFY(!flash.m_haveLatestVersion);
        flash.forceUpdate();
        QVERIFY(support().boxes().isEmpty());
        // An answer that is not JSON leaves the earlier address in place.
        flash.checkAndUpdateVersion("not json");
        QCOMPARE(flash.versionUrl, address);
        flash.checkAndUpdateVersion(packageAnswer("QOV-1.0.20", address));
        QVERIFY(flash.m_haveLatestVersion);
        // The numbers are taken from the text after the dash: "QOV-1.0.20" gives minor 0 and patch
        // 20, read as whole numbers and not digit by digit.
        QCOMPARE(FpgaFlash::SoftwareMinor, 0);
        QCOMPARE(FpgaFlash::SoftwarePatch, 20);
        flash.forceUpdate();
        QCOMPARE(support().boxes(), QStringList{"|Download completed"});
        QCOMPARE(flash.m_filePath, updateFile("app.xrbf"));
    }

    void applicationCheckerAndUpdate()
    {
        // Flag and address are static: the checker's thread fills them and a SoftwareUpdate object
        // reads them later. They are reset here so that nothing from before decides the result.
        SoftwareUpdate::HaveLatestVersion = false;
        SoftwareUpdate::versionUrl.clear();
        const QString address = support().server.baseUrl() + "/fw/app.xrbf";
        const QByteArray target = "/api/bconstant/getCode?code=tv5-mk2-q8&packType=1";

        SoftwareUpdateInfo::setServerUrl(support().server.baseUrl());
        support().server.setResponse(target, {200, "application/json",
                                              packageAnswer("QOV-2.0.0", address)});
        {
            SoftwareUpdateInfo checker(nullptr);
            QSignalSpy spy(&checker, &SoftwareUpdateInfo::DeviceSettings_update);
            checker.start();
            // The thread has to be finished before the static values are read, and before the
            // checker goes out of scope, as a running QThread must not be destroyed.
            QVERIFY(checker.wait(60000));
            // The signal comes although 2.0.0 brings no update, so it reports that the check is
            // over and not that there is something to load.
            QCOMPARE(spy.count(), 1);
        }
        QVERIFY(!SoftwareUpdate::HaveLatestVersion);
        QCOMPARE(SoftwareUpdate::versionUrl, address);
        SoftwareUpdate update;
        update.forceUpdate();
        QVERIFY(support().boxes().isEmpty());

        // One patch step up, 2.0.1, is enough to set the flag here, and no question is asked on
        // the way.
        support().server.setResponse(target, {200, "application/json",
                                              packageAnswer("QOV-2.0.1", address)});
        {
            SoftwareUpdateInfo checker(nullptr);
            checker.start();
            QVERIFY(checker.wait(60000));
        }
        QVERIFY(SoftwareUpdate::HaveLatestVersion);
        // The same object that did nothing before now downloads, because it reads the static flag
        // and address anew with each call.
        update.forceUpdate();
        QCOMPARE(support().boxes(), QStringList{"|Download completed"});
        QCOMPARE(fileBytes(update.m_filePath), kFirmware);
        QVERIFY(update.m_progressDialog->windowFlags() & Qt::WindowStaysOnTopHint);

        // The flag stays set; without an address nothing is downloaded.
        SoftwareUpdate::versionUrl.clear();
        support().clearBoxes();
        update.forceUpdate();
        QVERIFY(support().boxes().isEmpty());
    }

    void applicationCheckerReportsAnUnreachableServer()
    {
        SoftwareUpdateInfo::setServerUrl(
            QString("https://127.0.0.1:%1").arg(OnlineTestSupport::closedPort()));
        SoftwareUpdateInfo checker(nullptr);
        QSignalSpy spy(&checker, &SoftwareUpdateInfo::DeviceSettings_update);
        checker.start();
        QVERIFY(checker.wait(60000));
        // The signal also comes when the server cannot be reached, so a receiver learns that the
        // check has ended in this case too.
        QCOMPARE(spy.count(), 1);
    }
};

APP_TEST_MAIN(OnlineHttpTest)
#include "onlineHttpTest.moc"
