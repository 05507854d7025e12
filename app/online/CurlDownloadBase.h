// The download machinery the package helpers share: one file at a time into a download folder
// while a progress dialog shows percentage and speed and offers pause, resume and cancel; libcurl
// failures become message boxes. Runs on the GUI thread: the transfer blocks it, and the progress
// callback keeps the dialog answering by processing pending events.
#pragma once

#include <curl/curl.h>

#include <QObject>
#include <QPointer>
#include <QString>

class DownloadProgressDialog;
class QWidget;

class CurlDownloadBase : public QObject {
    Q_OBJECT
public:
    ~CurlDownloadBase() override;

    // Path of the file the last download saved; empty when it failed or was cancelled, so that
    // no owner hands a partial file on.
    QString m_filePath;
    // Set by the dialog's Cancel or close; cleared when a download starts.
    bool m_cancelled = false;
    QPointer<DownloadProgressDialog> m_progressDialog;
    // The running transfer's handle; null when none runs.
    CURL* m_curl = nullptr;

    void pauseDownload();
    void resumeDownload();
    // The message of a libcurl failure under an empty title; none for a cancel.
    void displayCurlErrorCodes(CURLcode code);
    void showErrorMessageBox(const QString& text);

    static size_t downloadFileWriteCallback(void* data, size_t size, size_t count, void* context);
    static int handleProgress(void* owner, curl_off_t dltotal, curl_off_t dlnow,
                              curl_off_t ultotal, curl_off_t ulnow);

public slots:
    void on_pauseDownload();
    void on_resumeDownload();
    void on_CloseDownloadProgressDialog();
    void on_downloadFile_finish();

protected:
    // The dialog is made here, hidden, with `dialogParent` as its parent (none when null).
    CurlDownloadBase(QWidget* dialogParent, QObject* parent);

    // Downloads `url` into `folder` (ending in a separator) under the address's last path
    // component; an existing file of that name is overwritten. Answers with an HTTP error
    // status fail. True when the whole file was saved.
    bool downloadInto(const QString& url, const QString& folder);
    // Resets and shows the dialog, then downloads.
    bool showAndDownload(const QString& url, const QString& folder);
};

namespace online {

// `folder`/"update/" after creating it (also when that fails), ending in a slash.
QString updateFolder();

}  // namespace online
