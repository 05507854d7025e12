/*
 * Downloads one file at a time with a blocking libcurl transfer on the calling thread. libcurl
 * calls back into the write callback, which stores data and measures speed, and into the progress
 * callback, which runs pending events so that the dialog's buttons work. Pause and resume act on
 * the handle in m_curl, while cancel only sets a flag that the progress callback turns into an
 * abort. m_curl also marks a transfer as running, so each way out of downloadInto() after the
 * handle is made has to reset it.
 */
#include "CurlDownloadBase.h"

#include "curlLibrary.h"
#include "curlRequest.h"
#include "galleryFileName.h"
#include "onlineSettings.h"
#include "widgets/CMessageBox.h"
#include "widgets/DownloadProgressDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// State of one transfer for the write callback. It lives on the stack of downloadInto(), which
// outlasts the transfer because easy_perform() returns only when that has ended.
struct DownloadWriteContext {
    QFile* file = nullptr;
    CurlDownloadBase* owner = nullptr;
    QDateTime lastSpeedTime;
    // Bytes since the last speed report, not since the start of the download.
    qint64 bytesSinceReport = 0;
};

// The libcurl failures users are told about, in the helper's own translation context.
const char* curlErrorSource(CURLcode code)
{
    // Returns the untranslated source text; displayCurlErrorCodes() looks up the translation when
    // it shows the message.
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QT_TRANSLATE_NOOP("CurlDownloadBase",
                                 "不支持的协议。例如，试图使用不受支持的协议进行通信。");
    case CURLE_URL_MALFORMAT:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "URL 格式错误。指定的 URL 格式不正确。");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "无法解析主机名。无法解析指定的主机名。");
    case CURLE_WRITE_ERROR:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "写入错误。写入本地文件时发生错误。");
    case CURLE_OPERATION_TIMEDOUT:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "操作超时。操作在指定的时间内未能完成。");
    case CURLE_SSL_CONNECT_ERROR:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "SSL 连接错误。在 SSL 连接过程中发生错误。");
    case CURLE_SSL_CERTPROBLEM:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "SSL 证书问题。SSL 证书验证失败或有问题。");
    case CURLE_LOGIN_DENIED:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "登录被拒绝。登录服务器时被拒绝，可能是因为错误的用户名或密码。");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "远程文件未找到。指定的远程文件不存在。");
    default:
        // Codes without a text of their own end here, among them CURLE_FAILED_INIT, which
        // downloadInto() reports when the library is unavailable.
        return QT_TRANSLATE_NOOP("CurlDownloadBase", "发生错误");
    }
}

}  // namespace

namespace online {

QString updateFolder()
{
    const QString folder = QDir(workFolder()).filePath("update/");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace online

CurlDownloadBase::CurlDownloadBase(QWidget* dialogParent, QObject* parent)
    : QObject(parent), m_progressDialog(new DownloadProgressDialog(dialogParent))
{
    // These slots run in the middle of a transfer, when handleProgress() processes events.
    connect(m_progressDialog, &DownloadProgressDialog::signal_PauseButton_clicked, this,
            &CurlDownloadBase::on_pauseDownload);
    connect(m_progressDialog, &DownloadProgressDialog::signal_ResumeButton_clicked, this,
            &CurlDownloadBase::on_resumeDownload);
    connect(m_progressDialog, &DownloadProgressDialog::singal_CloseDownloadProgressDialog, this,
            &CurlDownloadBase::on_CloseDownloadProgressDialog);
}

CurlDownloadBase::~CurlDownloadBase()
{
    // A dialog with a parent may already be gone with it.
    delete m_progressDialog.data();
}

void CurlDownloadBase::on_pauseDownload() { pauseDownload(); }
void CurlDownloadBase::on_resumeDownload() { resumeDownload(); }
// Only raises the flag; the transfer ends when handleProgress() next looks at it.
void CurlDownloadBase::on_CloseDownloadProgressDialog() { m_cancelled = true; }
void CurlDownloadBase::on_downloadFile_finish() {}

void CurlDownloadBase::pauseDownload()
{
    if (!m_curl) {
        qDebug() << "CURL handle is not initialized.";
        return;
    }
    // Halts both directions, but easy_perform() does not return: downloadInto() stays on the stack
    // until the transfer is resumed, cancelled or fails.
    online::curlFunctions()->easy_pause(m_curl, CURLPAUSE_ALL);
}

void CurlDownloadBase::resumeDownload()
{
    if (!m_curl) {
        qDebug() << "CURL handle is not initialized.";
        return;
    }
    online::curlFunctions()->easy_pause(m_curl, CURLPAUSE_CONT);
}

void CurlDownloadBase::showErrorMessageBox(const QString& text)
{
    CMessageBox::showMes(m_progressDialog, text, QString(), CMessageBox::Ok);
}

void CurlDownloadBase::displayCurlErrorCodes(CURLcode code)
{
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return;  // the user cancelled
    // Each helper has its own context, so its texts can differ.
    showErrorMessageBox(QCoreApplication::translate(metaObject()->className(),
                                                    curlErrorSource(code)));
}

size_t CurlDownloadBase::downloadFileWriteCallback(void* data, size_t size, size_t count,
                                                   void* context)
{
    auto* write = static_cast<DownloadWriteContext*>(context);
    const size_t bytes = size * count;
    // libcurl takes a return value other than the number of bytes it handed over as a failure and
    // ends the transfer with CURLE_WRITE_ERROR.
    if (write->file->write(static_cast<const char*>(data), static_cast<qint64>(bytes))
        != static_cast<qint64>(bytes)) {
        qDebug() << "Failed to write to file!";
        // The value has to differ from bytes: a failed block of 16384 returns 1, and a failed
        // single byte returns 0.
        return bytes == 1 ? 0 : 1;
    }
    write->bytesSinceReport += static_cast<qint64>(bytes);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 elapsedMs = write->lastSpeedTime.msecsTo(now);
    // Reports at most about once a second, which also keeps the divisor below well above zero.
    if (elapsedMs > 1000 && write->owner->m_progressDialog) {
        // The dialog shows value * 0.00125 as MB/s.
        const double bytesPerSecond = write->bytesSinceReport * 1000.0 / elapsedMs;
        // Example: 2,500,000 bytes in 1250 ms are 2,000,000 bytes per second; divided by 1250 that
        // is 1600, which the dialog shows as 1600 * 0.00125 = 2 MB/s.
        write->owner->m_progressDialog->updateDownloadSpeed_valueChanged(
            static_cast<float>(bytesPerSecond / 1250.0));
        write->lastSpeedTime = now;
        write->bytesSinceReport = 0;
    }
    return bytes;
}

int CurlDownloadBase::handleProgress(void* owner, curl_off_t dltotal, curl_off_t dlnow,
                                     curl_off_t, curl_off_t)
{
    auto* self = static_cast<CurlDownloadBase*>(owner);
    // The transfer runs on the GUI thread: let the dialog's buttons work meanwhile.
    QCoreApplication::processEvents();
    // Tested after the events have run, so a cancel clicked just now counts in this same call. A
    // nonzero return makes easy_perform() end with CURLE_ABORTED_BY_CALLBACK.
    if (self->m_cancelled)
        return 1;
    // The total is 0 while the size is unknown; the bar then keeps its value and a division by
    // zero is avoided. With 3,000,000 of 12,000,000 bytes the value is 25.
    if (dltotal != 0 && self->m_progressDialog)
        self->m_progressDialog->DownloadProgress_valueChanged(
            static_cast<float>(dlnow * 100.0 / dltotal));
    return 0;
}

bool CurlDownloadBase::showAndDownload(const QString& url, const QString& folder)
{
    if (m_progressDialog) {
        m_progressDialog->init();
        m_progressDialog->show();
    }
    return downloadInto(url, folder);
}

bool CurlDownloadBase::downloadInto(const QString& url, const QString& folder)
{
    // One transfer at a time: the dialog's events run inside the running one.
    if (m_curl)
        return false;
    // A cancel belongs to the transfer it ended, not to the next one.
    m_cancelled = false;
    // Cleared up front, so that each failure below leaves it empty.
    m_filePath.clear();
    const online::CurlFunctions* lib = online::curlFunctions();
    if (lib == nullptr) {
        // The reason is in the log.
        if (m_progressDialog)
            m_progressDialog->hide();
        displayCurlErrorCodes(CURLE_FAILED_INIT);
        return false;
    }
    m_curl = lib->easy_init();
    if (!m_curl)
        return false;

    // The last path component as the address gives it (a query stays in the name); a name that
    // would leave the folder is refused like an unopenable file.
    const QString name = QFileInfo(url).fileName();
    // Plain concatenation, hence the rule that folder ends in a separator.
    const QString path = QDir::toNativeSeparators(folder + name);
    QFile file(path);
    // The name is checked first, so a refused name never reaches open(), which would create or
    // empty a file.
    if (!online::isSafeItemFileName(name) || !file.open(QIODevice::WriteOnly)) {
        qCritical() << "Failed to open file for writing:" << path;
        lib->easy_cleanup(m_curl);
        // Without this reset the next download would be refused as if one were still running.
        m_curl = nullptr;
        return false;
    }

    DownloadWriteContext context;
    context.file = &file;
    context.owner = this;
    context.lastSpeedTime = QDateTime::currentDateTime();
    const QByteArray address = url.toUtf8();
    online::setPeerVerification(m_curl);
    lib->easy_setopt(m_curl, CURLOPT_USERAGENT,
                     "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                     "Gecko) Chrome/121.0.0.0 Safari/537.36");
    lib->easy_setopt(m_curl, CURLOPT_URL, address.constData());
    // Redirects change where the data comes from, but the file name was already taken from the
    // first address.
    lib->easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 1L);
    // An error page is not the file.
    lib->easy_setopt(m_curl, CURLOPT_FAILONERROR, 1L);
    lib->easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, downloadFileWriteCallback);
    lib->easy_setopt(m_curl, CURLOPT_WRITEDATA, &context);
    // libcurl leaves progress reporting off by default; without this line handleProgress() would
    // not run, and the dialog could neither repaint nor cancel.
    lib->easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, handleProgress);
    lib->easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    lib->easy_setopt(m_curl, CURLOPT_TCP_KEEPALIVE, 1L);

    const CURLcode result = lib->easy_perform(m_curl);
    lib->easy_cleanup(m_curl);
    // Reset before the message boxes below, because they run events too and a pause click must not
    // reach a freed handle.
    m_curl = nullptr;
    // Flushes buffered data before the path is published in m_filePath.
    file.close();
    if (result != CURLE_OK) {
        if (m_progressDialog)
            m_progressDialog->hide();
        qCritical() << "curl_easy_perform() failed:" << lib->easy_strerror(result);
        // Stays silent after a cancel; other failures get a message box.
        displayCurlErrorCodes(result);
        return false;
    }
    m_filePath = path;
    CMessageBox::showMes(m_progressDialog,
                         QCoreApplication::translate(metaObject()->className(),
                                                     "Download completed"),
                         QString(), CMessageBox::Ok);
    return true;
}
