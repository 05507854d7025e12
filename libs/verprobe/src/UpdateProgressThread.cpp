// One update run: download, unpack, copy, clean up, record the new version.
#include "UpdateProgressThread.h"

#include "ThreadSafeMessageBox.h"
#include "UpdateCheckApp.h"
#include "UpdateGuard.h"
#include "UpdateProgressDlg.h"
#include "UtilsApi.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>
#include <QtGui/private/qzipreader_p.h>

#include <mutex>
#include <utility>

using ternvale::ThreadSafeMessageBox;
using ternvale::UtilsApi;

namespace {

// Lets the dialog show before the work starts.
std::atomic<unsigned long> g_startDelayMs{500};
// Guards g_watcher, which one thread may replace while another constructs a run.
std::mutex g_watcherMutex;
std::function<void(UpdateProgressThread&)> g_watcher;
const unsigned long kPollMs = 50;
const qint64 kReadChunk = 1024000;

}  // namespace

UpdateProgressThread::UpdateProgressThread(UpdateProgressDlg* dialog, unsigned mode)
    : QThread(dialog), m_dialog(dialog), m_mode(mode)
{
    // The watcher is copied under the lock and called outside it, so it may call setWatcher itself
    // without a deadlock. It runs before the dialog has connected its slots and started the
    // thread.
    std::function<void(UpdateProgressThread&)> watcher;
    {
        std::lock_guard<std::mutex> guard(g_watcherMutex);
        watcher = g_watcher;
    }
    if (watcher)
        watcher(*this);
}

void UpdateProgressThread::setWatcher(std::function<void(UpdateProgressThread&)> watcher)
{
    std::lock_guard<std::mutex> guard(g_watcherMutex);
    g_watcher = std::move(watcher);
}

// Only raises the flag. The run tests it between its steps and in the download loop, so a step
// without such a test first runs to its end.
void UpdateProgressThread::canceled()
{
    m_canceled = true;
}

void UpdateProgressThread::setStartDelay(unsigned long ms)
{
    g_startDelayMs = ms;
}

unsigned long UpdateProgressThread::startDelay()
{
    return g_startDelayMs;
}

// A cancel during the delay is noticed by UpdateThread before any download starts.
void UpdateProgressThread::run()
{
    QThread::msleep(g_startDelayMs);
    UpdateThread();
}

// Emitted on the run's thread, while the dialog lives on the GUI thread, so the text is queued and
// shown a little later. processEvents here serves the events of the run's own thread, not those of
// the GUI.
void UpdateProgressThread::SetComment(const QString& comment)
{
    emit eventNotifyComment(comment);
    QCoreApplication::processEvents();
}

void UpdateProgressThread::SetProgress(int total, int current)
{
    emit eventNotifyProgress(total, current);
    QCoreApplication::processEvents();
}

// Send the explaining comment before a failed state: the dialog keeps the last comment on
// UPDATE_FAILED, replaces it on UPDATE_FINISHED and closes on UPDATE_CANCELED.
void UpdateProgressThread::SetState(int state)
{
    emit eventNotifyState(state);
    QCoreApplication::processEvents();
}

// Holds up the run until the user has answered. Anything but Retry counts as giving up.
bool UpdateProgressThread::askRetry(const QString& text)
{
    return ThreadSafeMessageBox::question(m_dialog, tr("Prompt"), text, QMessageBox::Retry | QMessageBox::Cancel)
        == QMessageBox::Retry;
}

bool UpdateProgressThread::removeFileWithRetry(const QString& file)
{
    QString error;
    // There is no limit on the attempts: each failure asks again, and only a refusal ends the loop
    // with false.
    while (!UtilsApi::RemoveFile(file, &error)) {
        if (!askRetry(tr("Failed to delete file '%1', please manually delete it and try again!\r\nError: %2").arg(file, error)))
            return false;
    }
    return true;
}

bool UpdateProgressThread::verifyPackage(const QString& file)
{
    const QString& digest = m_dialog->GetUpdateParam().sha256;
    // An empty digest means the version list gave none, and the package passes without being read.
    if (digest.isEmpty() || UpdateGuard::matchesSha256(file, digest))
        return true;
    // A package that does not match is deleted, so no later step or run can pick it up.
    QFile::remove(file);
    SetComment(tr("The downloaded file '%1' does not match its checksum!").arg(file));
    return false;
}

// Runs on the worker thread, and each way out reports a final state, which the dialog needs to
// change its button or close. The type of the package decides between the patch run and the
// installer run.
void UpdateProgressThread::UpdateThread()
{
    const QString downloadFolder = UtilsApi::getAppFolder() + "/download";
    if (!UtilsApi::ensurePathExist(downloadFolder)) {
        SetComment(tr("Failed to create temporary directory '%1'!").arg(downloadFolder));
        SetState(UPDATE_FAILED);
        return;
    }
    if (m_canceled) {
        SetState(UPDATE_CANCELED);
        return;
    }
    // The list may write the package with backslashes: "v2\p.zip" is requested as "v2/p.zip" below
    // the server's base address.
    const QString address = QString("%1/%2")
                                .arg(UpdateCheckApp::instance().GetVersionUrl(), m_dialog->GetUpdateParam().fileUrl)
                                .replace('\\', '/');
    SetState(m_dialog->IsUpdatePatch() ? patchRun(address) : installerRun(address));
}

// Fetches the installer but never starts it. The path goes into param.downloadedFile, from where
// the dialog's button starts it once the run has finished without kRunInstall.
int UpdateProgressThread::installerRun(const QString& address)
{
    UPDATEPARAM& param = m_dialog->GetUpdateParam();
    const QString target =
        QString("%1/download/%2").arg(UtilsApi::getAppFolder(), UtilsApi::getFileName(param.fileUrl));
    // Without kRunDownload nothing is fetched or checked; the run only names the place where an
    // earlier download would have put the file.
    if ((m_mode & kRunDownload) == 0) {
        if (m_canceled)
            return UPDATE_CANCELED;
        param.downloadedFile = target;
        SetComment(tr("Download completed!"));
        return UPDATE_FINISHED;
    }
    SetComment(tr("Prepare update..."));
    if (!removeFileWithRetry(target)) {
        SetComment(tr("Failed to delete file '%1'!").arg(target));
        return m_canceled ? UPDATE_CANCELED : UPDATE_FAILED;
    }
    SetComment(tr("Downloading install file..."));
    if (!HttpDownload(address, target)) {
        // Tested first because a cancel aborts the request, which can look like a failed download.
        // The test after a success is needed as well, since a canceled download may also return
        // true.
        if (m_canceled)
            return UPDATE_CANCELED;
        SetComment(tr("Failed to download install file!\r\n%1").arg(m_errorText));
        return m_canceled ? UPDATE_CANCELED : UPDATE_FAILED;
    }
    if (m_canceled)
        return UPDATE_CANCELED;
    // Checked before the file gets the right to run and before its path is passed on.
    if (!verifyPackage(target))
        return UPDATE_FAILED;
    // The installer is run once the application has closed; on this system it needs the right.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    param.downloadedFile = target;
    SetComment(tr("Download completed!"));
    return UPDATE_FINISHED;
}

// Serves three modes: download only, install only (a resumed hand-over) and both in one go. Within
// it a result of 0 means that the step went through and the run goes on; any other value is the
// final state.
int UpdateProgressThread::patchRun(const QString& address)
{
    UPDATEPARAM& param = m_dialog->GetUpdateParam();
    const QString appFolder = UtilsApi::getAppFolder();
    const QString archive = QString("%1/download/__tmp.%2").arg(appFolder, UtilsApi::getFileName(param.fileUrl));
    // Derived from fileUrl alone, not from param.downloadedFile, so an install-only run finds the
    // folder that the download run filled. Changing the pattern would cut off updates already
    // handed over.
    const QString unpackFolder =
        QString("%1/download/__tmp.%2/").arg(appFolder, UtilsApi::getFileNameNoExtension(param.fileUrl));

    int result = 0;
    if ((m_mode & kRunDownload) != 0) {
        result = downloadAndUnpack(address, archive, unpackFolder);
        if (result == UPDATE_CANCELED)
            return UPDATE_CANCELED;
    }
    if (result == 0) {
        if (m_canceled)
            return UPDATE_CANCELED;
        if ((m_mode & kRunInstall) != 0)
            result = installPatch(unpackFolder, appFolder);
    }

    // Takes precedence over the result of the steps: installPatch can return 0 after a cancel, and
    // the new version must not be recorded then.
    if (m_canceled)
        return UPDATE_CANCELED;
    if (result != 0)
        return result;
    // The version is recorded only after all files are in place. The clean-up follows and its
    // results are not looked at, so a leftover archive or folder does not turn an installed update
    // into a failed one.
    if ((m_mode & kRunInstall) != 0) {
        // The version the list named, not the package's file name, which may be any name.
        UpdateCheckApp::instance().ChangeLocalVer(
            param.version.isEmpty() ? UtilsApi::getFileNameNoExtension(param.fileUrl) : param.version);
        QFile::remove(archive);
        QDir(unpackFolder).removeRecursively();
        SetComment(tr("Update completed!"));
        return UPDATE_FINISHED;
    }
    // handOverPatch stores this path in updater.ini for the runner.
    param.downloadedFile = unpackFolder;
    SetComment(tr("Download completed!"));
    return UPDATE_FINISHED;
}

// Returns 0 when the patch lies unpacked in unpackFolder, otherwise the final state of the run.
// The order matters: leftovers go first, and the hash is checked before the archive is opened.
int UpdateProgressThread::downloadAndUnpack(const QString& address, const QString& archive,
                                            const QString& unpackFolder)
{
    SetComment(tr("Prepare update..."));
    if (!removeFileWithRetry(archive)) {
        SetComment(tr("Failed to delete file '%1'!").arg(archive));
        return UPDATE_FAILED;
    }
    while (!UtilsApi::truncateDir(unpackFolder, false)) {
        if (!askRetry(tr("Failed to clean up directory '%1', please manually clean up and try again!").arg(unpackFolder))) {
            SetComment(tr("Failed to clean up directory '%1'!").arg(unpackFolder));
            return UPDATE_FAILED;
        }
    }
    SetComment(tr("Downloading update file..."));
    if (m_canceled)
        return UPDATE_CANCELED;
    if (!HttpDownload(address, archive)) {
        if (m_canceled)
            return UPDATE_CANCELED;
        SetComment(tr("Failed to download update patch file!\r\n%1").arg(m_errorText));
        return UPDATE_FAILED;
    }
    if (m_canceled)
        return UPDATE_CANCELED;
    if (!verifyPackage(archive))
        return UPDATE_FAILED;
    SetComment(tr("Unzipping update files..."));
    if (!UncompressFile(archive, unpackFolder)) {
        SetComment(tr("Unzip update file failed!"));
        return UPDATE_FAILED;
    }
    return 0;
}

// Copies first and removes afterwards, so a name that is both in the package and in removedFiles
// is gone at the end. Returns 0 when the run may go on.
int UpdateProgressThread::installPatch(const QString& unpackFolder, const QString& appFolder)
{
    const UPDATEPARAM& param = m_dialog->GetUpdateParam();
    SetComment(tr("Duplicate update file..."));
    // A resumed run finds the unpacked patch where the hand-over left it; without it there is
    // nothing to install, and the run must not count as done.
    if (!QDir(unpackFolder).exists()) {
        SetComment(tr("Failed to install update file!"));
        return UPDATE_FAILED;
    }
    if (!DuplicateAllFile(unpackFolder, appFolder)) {
        SetComment(tr("Failed to install update file!"));
        return UPDATE_CANCELED;
    }

    SetComment(tr("Remove outdated file..."));
    for (const QString& entry : param.removedFiles) {
        // Leaves only the loop; patchRun tests the flag again and reports the cancel.
        if (m_canceled)
            break;
        if (entry.isEmpty())
            continue;
        // Only names below the application folder: an information file may not reach further.
        const QString target = UpdateGuard::resolveInside(appFolder, entry);
        if (target.isEmpty()) {
            qWarning() << "UpdateProgressThread: not removed, outside the application folder:" << entry;
            continue;
        }
        // Tested on the raw entry, because resolveInside cleans the trailing slash away. "old/"
        // asks for a folder, "old" for a file.
        if (entry.endsWith('/') || entry.endsWith('\\')) {
            while (!UtilsApi::truncateDir(target, true)) {
                if (!askRetry(tr("Failed to delete directory '%1', please manually delete it and try again!").arg(target))) {
                    SetComment(tr("Failed to delete directory '%1'!").arg(target));
                    return UPDATE_FAILED;
                }
            }
        } else if (!removeFileWithRetry(target)) {
            SetComment(tr("Failed to delete file '%1'!").arg(target));
            return UPDATE_FAILED;
        }
    }

    SetComment(tr("Update configure file..."));
    for (const QString& script : param.scripts) {
        if (m_canceled)
            return UPDATE_CANCELED;
        // Downloaded commands run only when signed, and nothing signs them yet.
        qWarning() << "UpdateProgressThread: script not run, it carries no signature:" << script;
    }
    return 0;
}

// Downloads into the file, blocking the run's thread until the end. m_errorText and m_errorCode
// hold the reason for a failure. After a cancel the return value may be either, so callers must
// test m_canceled in both cases. A partial file stays behind; the next download run removes it
// before it starts.
bool UpdateProgressThread::HttpDownload(const QString& url, const QString& file)
{
    // Left over from an earlier download, an old finished flag would end the loop at once and an
    // old error code would fail a good download.
    m_errorText.clear();
    m_errorCode = 0;
    m_finished = false;
    // Refused before the file is opened, so an existing target is not truncated.
    if (!UpdateGuard::isAllowedAddress(QUrl(url))) {
        m_errorText = UpdateGuard::refusedAddressText(url);
        m_errorCode = QNetworkReply::ProtocolUnknownError;
        return false;
    }
    QFile output(file);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_errorCode = output.error();
        m_errorText = output.errorString();
        return false;
    }
    // The manager and the reply belong to this thread, which drives them by processing its
    // events; the reply's signals go to this object on the GUI thread.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    if (reply == nullptr) {
        output.close();
        return false;
    }
    connect(reply, &QNetworkReply::readyRead, this, &UpdateProgressThread::httpReadyRead);
    connect(reply, &QNetworkReply::finished, this, &UpdateProgressThread::httpFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &UpdateProgressThread::httpErrorOccurred);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdateProgressThread::httpDataReadProgress);
    // m_finished is set by httpFinished on the GUI thread, so the loop ends only while that thread
    // handles its events. Each round serves the network, sleeps 50 ms and writes what has arrived.
    while (!m_finished) {
        if (m_canceled)
            break;
        QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
        // Tested again after the sleep so that a cancel stops the request without another read.
        if (m_canceled) {
            reply->abort();
            break;
        }
        NetworkReplyRead(reply, &output);
    }
    // What came with the end of the answer.
    NetworkReplyRead(reply, &output);
    if (!m_canceled && m_errorCode == 0)
        output.flush();
    // Closed before returning, because the caller reopens the file to check its hash.
    output.close();
    delete reply;
    return m_errorCode == 0;
}

// Writes everything that is available now, in pieces of up to 1024000 bytes: 2500000 waiting bytes
// take at least three reads. The result counts the bytes read; success shows only in m_errorCode.
qint64 UpdateProgressThread::NetworkReplyRead(QNetworkReply* reply, QFile* file)
{
    if (m_canceled)
        return 0;
    qint64 total = 0;
    QByteArray buffer;
    while (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0) {
        if (buffer.isEmpty())
            buffer.resize(static_cast<int>(kReadChunk));
        const qint64 read = reply->read(buffer.data(), kReadChunk);
        if (read <= 0)
            break;
        total += read;
        // A short write, on a full disk for example, keeps the file's own error and aborts the
        // request, since the rest would be useless.
        if (file->write(buffer.constData(), read) != read) {
            m_errorText = file->errorString();
            m_errorCode = file->error();
            reply->abort();
            break;
        }
        if (m_canceled)
            break;
    }
    // The test for an empty text protects an earlier write error: the abort after it gives the
    // reply an error of its own, which would otherwise hide the real cause.
    if (!m_canceled && reply->error() != QNetworkReply::NoError && m_errorText.isEmpty()) {
        m_errorText = reply->errorString();
        m_errorCode = reply->error();
        reply->abort();
    }
    return total;
}

// Works in two passes: the first resolves every target name, the second writes. targets[i]
// therefore belongs to entries[i], and the lists must keep the same order and length.
bool UpdateProgressThread::UncompressFile(const QString& archive, const QString& folder)
{
    if (archive.isEmpty() || !QFile::exists(archive))
        return false;
    UtilsApi::ensurePathExist(folder);
    // Emptied because DuplicateAllFile later copies whatever lies here; a leftover would end up in
    // the application folder.
    UtilsApi::truncateDir(folder, false);

    QZipReader reader(archive, QIODevice::ReadOnly);
    const QVector<QZipReader::FileInfo> entries = reader.fileInfoList();
    SetProgress(entries.size(), 0);
    // Every entry must land inside the folder; one that would not refuses the whole package
    // before anything is written.
    QStringList targets;
    for (const QZipReader::FileInfo& entry : entries) {
        const QString target = UpdateGuard::resolveInside(folder, entry.filePath);
        if (target.isEmpty()) {
            SetState(UPDATE_FAILED);
            SetComment(tr("Invalid file name in update package: '%1'!").arg(entry.filePath));
            reader.close();
            return false;
        }
        targets.append(target);
    }

    bool result = true;
    for (int i = 0; i < entries.size(); ++i) {
        SetProgress(entries.size(), i + 1);
        const QString& target = targets[i];
        if (entries[i].isDir) {
            if (!UtilsApi::ensurePathExist(target)) {
                SetState(UPDATE_FAILED);
                SetComment(tr("Failed to create directory '%1'!").arg(target));
                result = false;
                break;
            }
            continue;
        }
        // Folders are not made for a file: an archive lists each folder before its files.
        QFile output(target);
        // The entry is decompressed only once its file is open, and is held in memory as a whole.
        const QByteArray data = output.open(QIODevice::WriteOnly) ? reader.fileData(entries[i].filePath) : QByteArray();
        if (!output.isOpen() || output.write(data) != data.size()) {
            SetState(UPDATE_FAILED);
            SetComment(tr("Failed to create file '%1'!\r\nError: %2").arg(target, output.errorString()));
            result = false;
            break;
        }
        output.close();
    }
    // An archive without entries, which is also how an unreadable one appears, counts as a failure
    // rather than as an empty update.
    if (entries.isEmpty()) {
        SetComment(tr("Error occurred while updating package decompressing!"));
        SetState(UPDATE_FAILED);
        result = false;
    }
    reader.close();
    return result;
}

// The size of the copy is not measured: the bar goes from 0 of 1 to 1 of 1. Existing files are
// overwritten.
bool UpdateProgressThread::DuplicateAllFile(QString from, QString to)
{
    SetProgress(1, 0);
    const int result = DuplicateDirectory(from, to, false);
    SetProgress(1, 1);
    return result > 0;
}

// Copies a tree recursively; 1 means done, -1 means failed or given up, and the first failure ends
// the whole copy. An empty or missing source counts as done, which is why installPatch tests for
// the folder itself. The cancel flag is not tested here, so a copy once begun runs on.
int UpdateProgressThread::DuplicateDirectory(QString from, QString to, bool failIfExists)
{
    if (from.isEmpty())
        return 1;
    // Both paths lose a trailing slash and get exactly one back further down, so the replacement
    // of one by the other keeps the separators right.
    for (QString* path : {&from, &to}) {
        path->replace('\\', '/');
        if (path->endsWith('/'))
            path->chop(1);
    }
    if (!QDir(from).exists())
        return 1;
    if (!QDir(to).exists() && !QDir().mkpath(to)) {
        ThreadSafeMessageBox::warning(m_dialog, tr("Prompt"), tr("Failed to create directory '%1'!").arg(to));
        return -1;
    }
    from += '/';
    to += '/';
    // Hidden and system entries are included, as a patch may carry them.
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const QString source = entry.absoluteFilePath();
        // With from "/app/download/__tmp.p/" and to "/app/", the source
        // "/app/download/__tmp.p/bin/a.dll" gives "/app/bin/a.dll".
        const QString target = QString(source).replace(from, to);
        if (entry.isDir()) {
            const int result = DuplicateDirectory(source, target, failIfExists);
            if (result <= 0)
                return result;
            continue;
        }
        const QFileInfo existing(target);
        if (existing.exists()) {
            if (failIfExists)
                return -1;
            // A read-only target is made writable first, since it could not be overwritten
            // otherwise.
            if (!existing.isWritable() && !UtilsApi::removeFileReadOnly(target)) {
                ThreadSafeMessageBox::warning(m_dialog, tr("Prompt"),
                                              tr("Failed to remove file readonly attribute\r\n'%1'!").arg(target));
                return -1;
            }
        }
        QString error;
        // A file in use can be released by the user while the question is open, after which the
        // same copy is tried again.
        while (!UtilsApi::copyFile(source, target, &error)) {
            if (!askRetry(tr("Failed to duplicate file '%1' to '%2'!\r\n%3").arg(source, target, error)))
                return -1;
        }
    }
    return 1;
}

// Reads nothing: this slot runs on the GUI thread, while the reply belongs to the run's thread,
// where NetworkReplyRead polls it.
void UpdateProgressThread::httpReadyRead()
{
}

// Ends the loop in HttpDownload, which then reads once more for the data that came last.
void UpdateProgressThread::httpFinished()
{
    qDebug() << "UpdateProgressThread::httpFinished()";
    m_finished = true;
}

// Makes HttpDownload return false; the text for it comes from NetworkReplyRead.
void UpdateProgressThread::httpErrorOccurred(QNetworkReply::NetworkError code)
{
    qDebug() << "UpdateProgressThread::httpErrorOccurred()";
    m_errorCode = code;
}

// The reply gives the bytes read first and the total second; the dialog's slot expects them the
// other way round.
void UpdateProgressThread::httpDataReadProgress(qint64 byteRead, qint64 totalBytes)
{
    emit eventNotifyProgress(static_cast<int>(totalBytes), static_cast<int>(byteRead));
}
