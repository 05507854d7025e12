/*
 * Turns an address and a name handed over by a web page into a saved file, and that file into an
 * open document or an import. receive() builds the file name, lets downloadFile_imge() save it and
 * picks the opening step by the suffix. The download blocks its caller but spins a local event
 * loop, so other GUI events are handled while it waits. The document area and the size limit are
 * shared by all objects; the area has to be set before an item can be imported.
 */
#include "MyNetworkrequest.h"

#include "GalleryDocumentArea.h"
#include "foundation/Translate.h"
#include "galleryFileName.h"
#include "onlineSettings.h"
#include "widgets/CMessageBox.h"
#include "widgets/DownloadProgressDialog.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include "qovlink/qovDirMgr.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <atomic>

namespace {

std::atomic<GalleryDocumentArea*> g_documentArea{nullptr};
// 256 shifted by 20 bits is 256 * 1048576 = 268435456 bytes.
std::atomic<qint64> g_maxDownloadBytes{qint64(256) << 20};

// Null when no main window exists; the message boxes and the waiting dialog then get no parent.
QWidget* galleryMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

// A picture beyond 100 times its resolution in pixels is reduced into the system folder's "temp"
// file first; returns the file to import.
QString boundedPicture(const QString& path)
{
    const QImage image(path);
    // An unreadable picture goes on unchanged, which leaves it to the import to fail and report
    // it.
    if (image.isNull())
        return path;
    // The limit is pixels per metre times 100, so 100 metres a side. At 10 dots per metre it is
    // 1000 pixels: a 1500 x 500 picture is over it in width and becomes 1000 x 333, keeping its
    // proportions.
    const int widthLimit = int(image.dotsPerMeterX() * 100.0);
    const int heightLimit = int(image.dotsPerMeterY() * 100.0);
    if (widthLimit <= 0 || heightLimit <= 0
        || (image.width() <= widthLimit && image.height() <= heightLimit))
        return path;
    const QString suffix = QFileInfo(path).suffix();
    const utils::path temp = QovDirMgr::filePath(QovDirMgr::systemPath(), L"temp");
    const QString reduced = QString::fromStdString(temp.getPathA()) + "." + suffix;
    const QImage scaled = image.scaled(widthLimit, heightLimit, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    // The suffix also names the format to write; when saving fails, the full-size original is
    // imported instead.
    if (!scaled.save(reduced, suffix.toLatin1().constData()))
        return path;
    return reduced;
}

}  // namespace

MyNetworkrequest::MyNetworkrequest(QObject* parent)
    : QObject(parent), m_progressDialog(new DownloadProgressDialog(nullptr))
{
    m_progressDialog->hideAllButton();
}

// The dialog was made without a parent, so nothing else deletes it.
MyNetworkrequest::~MyNetworkrequest() { delete m_progressDialog; }

void MyNetworkrequest::setDocumentArea(GalleryDocumentArea* area) { g_documentArea = area; }
GalleryDocumentArea* MyNetworkrequest::documentArea() { return g_documentArea; }

void MyNetworkrequest::setMaxDownloadBytes(qint64 bytes) { g_maxDownloadBytes = bytes; }
qint64 MyNetworkrequest::maxDownloadBytes() { return g_maxDownloadBytes; }

QString MyNetworkrequest::creatSaveDir()
{
    const QString folder = QDir(online::workFolder()).filePath("user/docs/");
    QDir().mkpath(folder);
    return folder;
}

void MyNetworkrequest::showFailure()
{
    CMessageBox::showMes(galleryMainWindow(), Translate::failString(),
                         CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}

void MyNetworkrequest::receive(QString url, QString name)
{
    const QString suffix = online::typeSuffix(url);
    const QString fileName = name + "." + suffix;
    qDebug().noquote() << "fileName:" << fileName << "url:" << url << "suffix:" << suffix;
    // The page names the file: it must stay a plain name inside the download folder.
    if (!online::isSafeItemFileName(fileName)) {
        qDebug().noquote() << "Refused item name:" << fileName;
        showFailure();
        return;
    }
    if (!downloadFile_imge(url, fileName)) {
        showFailure();
        return;
    }
    // Built from the same folder and name as in downloadFile_imge(), so it is the file just saved.
    const QString path = creatSaveDir() + fileName;

    GalleryDocumentArea* area = documentArea();
    if (area)
        connect(this, &MyNetworkrequest::singal_createDoc, this,
                [area](QString file) { area->openDocument(file); });

    // A suffix that matches no branch leaves the file in the download folder and opens nothing.
    // The page is closed after an import whether or not it succeeded, since loadImageIntoScene()
    // and loadSvgIntoScene() report their own failures.
    if (suffix == "qazt") {
        if (area)
            area->closeOnlineGallery();
        emit singal_createDoc(path);
    } else if (suffix == "png" || suffix == "jpg") {
        // The empty path asks for a new empty document. The slot runs inside the emit, so
        // openDocument() has returned before the picture is imported below.
        if (area && area->documentCount() == 1)
            emit singal_createDoc(QString());
        loadImageIntoScene(path);
        if (area) {
            area->closeOnlineGallery();
            area->closeAiPainting();
        }
    } else if (suffix == "svg") {
        loadSvgIntoScene(path);
        if (area)
            area->closeOnlineGallery();
    }
}

bool MyNetworkrequest::downloadFile_imge(QString url, QString fileName)
{
    const QUrl address(url);
    const QString path = QDir::toNativeSeparators(creatSaveDir() + fileName);
    qDebug().noquote() << "savePath" << path;
    // Checked again because this method is public and can be called without receive().
    if (!online::isSafeItemFileName(fileName)) {
        qDebug().noquote() << "Refused item name:" << fileName;
        return false;
    }
    // Items come from the web; nothing else (local files, other schemes) is copied in.
    if (address.scheme() != "https" && address.scheme() != "http") {
        qDebug().noquote() << "Refused item address:" << url;
        return false;
    }
    // Written beside the target and put in its place only when complete, so that a failure
    // leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "Failed to open file for writing:" << file.errorString();
        return false;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // With a CA file configured, its certificates replace the system's set for this request rather
    // than adding to it.
    const QString ca = online::caFile();
    if (!ca.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(ca));
        request.setSslConfiguration(tls);
    }
    m_progressDialog->init();
    m_progressDialog->hideAllButton();
    m_progressDialog->show();

    const qint64 limit = maxDownloadBytes();
    qint64 written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    QNetworkReply* reply = manager.get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, &MyNetworkrequest::onDownloadProgress);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [&, reply](qint64, qint64 total) {
                // Refuses an oversized item as soon as the server announces its length. An unknown
                // length arrives as -1 and passes, so the count in the readyRead handler has to
                // enforce the limit.
                if (total > limit && !tooLarge) {
                    // Set before abort(), which emits finished before it returns.
                    tooLarge = true;
                    reply->abort();
                }
            });
    connect(reply, &QNetworkReply::readyRead, reply, [&, reply]() {
        if (tooLarge || writeFailed)
            return;
        const QByteArray block = reply->readAll();
        // Checked before writing, so the file never exceeds the limit: with a limit of 10 and 8
        // bytes written, a block of 2 is taken and a block of 3 aborts.
        if (written + block.size() > limit) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (file.write(block) != block.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        written += block.size();
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, the quit would have come before exec() and the loop would
    // wait for ever.
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Takes what arrived after the last readyRead, under the same limit and write checks as the
    // blocks before it.
    if (!tooLarge && !writeFailed && error == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (written + rest.size() > limit)
            tooLarge = true;
        else if (file.write(rest) != rest.size())
            writeFailed = true;
        else
            written += rest.size();
    }
    const QString errorText = reply->errorString();
    // The handlers hold references to this function's locals, so none may run from here on. The
    // reply itself is a child of manager and goes with it.
    reply->disconnect();
    m_progressDialog->close();

    // Comes before the error test because abort() also sets an error on the reply, and the log
    // should give the size as the reason.
    if (tooLarge) {
        qDebug() << "Item larger than" << limit << "bytes:" << url;
        file.cancelWriting();
        return false;
    }
    // An answer without an HTTP status reads as 0 and is refused too.
    if (error != QNetworkReply::NoError || status < 200 || status > 299) {
        qDebug().noquote() << "Download failed:" << status << errorText;
        file.cancelWriting();
        return false;
    }
    // commit() is the step that puts the new file in place of an earlier one; after a failed write
    // it is skipped and the earlier file stays.
    if (writeFailed || !file.commit()) {
        qDebug().noquote() << "Failed to open file for writing:" << file.errorString();
        return false;
    }
    qDebug() << "Bytes written to file:" << written;
    return true;
}

void MyNetworkrequest::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // With an unknown or zero total the bar stays where it is; 512 of 2048 bytes shows 25.
    if (bytesTotal > 0)
        m_progressDialog->DownloadProgress_valueChanged(float(bytesReceived) * 100.0f
                                                         / float(bytesTotal));
}

bool MyNetworkrequest::loadImageIntoScene(QString path)
{
    GalleryDocumentArea* area = documentArea();
    const bool imported = area && area->importPicture(boundedPicture(path));
    if (!imported)
        showFailure();
    return imported;
}

bool MyNetworkrequest::importVectorJob(QString path)
{
    GalleryDocumentArea* area = documentArea();
    return area && area->importVector(path);
}

bool MyNetworkrequest::loadSvgIntoScene(QString path)
{
    // The job is a static method, so it needs no MyNetworkrequest object and gets the document
    // area from the shared pointer.
    Worker<bool, QString> worker(&MyNetworkrequest::importVectorJob, path);
    WaitingDialog::show(&worker, QObject::tr("Opening file, please wait for a minute"),
                        WaitingDialog::WaitingTitle(), galleryMainWindow());
    const bool imported = worker.result();
    if (!imported)
        showFailure();
    // Told of failures as well as successes, and only after the failure message has been closed.
    if (GalleryDocumentArea* area = documentArea())
        area->vectorImportEnded(imported);
    return imported;
}
