// One update run on a worker thread: downloads an installer or a zip patch into "download" of
// the application folder, unpacks and copies a patch over the application folder, deletes what
// the version declares outdated and records the new local version. Reports to the progress
// dialog through three signals.
#pragma once

#include <QNetworkReply>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

class QFile;
class UpdateProgressDlg;

// States reported by eventNotifyState; the dialog starts in UPDATE_RUNNING.
enum UPDATE_STATE { UPDATE_RUNNING = 0, UPDATE_CANCELED = 1, UPDATE_FINISHED = 2, UPDATE_FAILED = 3 };

// Run mode bits.
constexpr unsigned kRunDownload = 1;
constexpr unsigned kRunInstall = 2;
// Update flag: the program must restart after installing.
constexpr int kRestartAfterInstall = 0x1000;

// The parameters of one run, held by the progress dialog.
struct UPDATEPARAM {
    int updateFlags = 0;
    QString fileUrl;        // installer or patch, relative to the server's base address
    QString downloadedFile; // written by a download-only run: the installer or the unpack folder
    QStringList removedFiles;
    QStringList scripts;
    QString version;        // becomes LocalVer once installed (the package's base name when empty)
    QString sha256;         // the package's hash from the version list, checked when given
};

class UpdateProgressThread : public QThread {
    Q_OBJECT
public:
    UpdateProgressThread(UpdateProgressDlg* dialog, unsigned mode);

    // The run stops at its next check and reports UPDATE_CANCELED.
    void canceled();

    // How long a run waits for its dialog to show before it starts (500 ms). Tests that watch
    // the run from its start need no such wait.
    static void setStartDelay(unsigned long ms);
    static unsigned long startDelay();
    // Called with each run as it is made, before it can report anything: lets a test listen to
    // a run from its first report. Empty (the default) calls nothing.
    static void setWatcher(std::function<void(UpdateProgressThread&)> watcher);

signals:
    void eventNotifyComment(const QString& strComment);
    void eventNotifyProgress(int nTotal, int nCur);
    void eventNotifyState(int newState);

public slots:
    // The reply's signals arrive here on the GUI thread; the worker polls what they set.
    void httpReadyRead();
    void httpFinished();
    void httpErrorOccurred(QNetworkReply::NetworkError code);
    void httpDataReadProgress(qint64 byteRead, qint64 totalBytes);

protected:
    void run() override;

private:
    void UpdateThread();
    int installerRun(const QString& address);
    int patchRun(const QString& address);
    int downloadAndUnpack(const QString& address, const QString& archive, const QString& unpackFolder);
    int installPatch(const QString& unpackFolder, const QString& appFolder);

    bool HttpDownload(const QString& url, const QString& file);
    qint64 NetworkReplyRead(QNetworkReply* reply, QFile* file);
    bool UncompressFile(const QString& archive, const QString& folder);
    bool DuplicateAllFile(QString from, QString to);
    int DuplicateDirectory(QString from, QString to, bool failIfExists);

    // Asks the user on the GUI thread; true for Retry.
    bool askRetry(const QString& text);
    bool removeFileWithRetry(const QString& file);
    // Without a hash in the list every package passes; a package that does not match is deleted.
    bool verifyPackage(const QString& file);

    void SetComment(const QString& comment);
    void SetProgress(int total, int current);
    void SetState(int state);

    UpdateProgressDlg* m_dialog;
    std::atomic<bool> m_canceled{false};
    unsigned m_mode;
    std::atomic<int> m_errorCode{0}; // QNetworkReply::NetworkError or QFileDevice::FileError
    QString m_errorText;             // worker thread only
    std::atomic<bool> m_finished{false};
};
