// Downloads one item picked in the online gallery or the AI painting page into the "user/docs/"
// folder under a progress dialog, then opens it by its type: a project document in a new tab, a
// picture or a vector drawing into the current document. Runs on the GUI thread inside the
// script bridge's call; a local event loop keeps the interface alive during the transfer.
#pragma once

#include <QObject>
#include <QString>

class DownloadProgressDialog;
class GalleryDocumentArea;

class MyNetworkrequest : public QObject {
    Q_OBJECT
public:
    explicit MyNetworkrequest(QObject* parent = nullptr);
    ~MyNetworkrequest() override;

    // The whole download-and-open sequence; `name` is the page's display name of the item.
    // A name that is not a plain file name, or a download that fails, shows "Operation failed"
    // and opens nothing.
    void receive(QString url, QString name);
    // Saves url's body as fileName in the download folder. Only a complete answer with a success
    // status, no larger than maxDownloadBytes(), replaces the file; true when it did.
    bool downloadFile_imge(QString url, QString fileName);
    // The download folder, ending in "/", after creating it.
    QString creatSaveDir();

    static bool loadImageIntoScene(QString path);
    static bool loadSvgIntoScene(QString path);

    // Set by the main window; null (the default) makes every import fail.
    static void setDocumentArea(GalleryDocumentArea* area);
    static GalleryDocumentArea* documentArea();

    // The largest item accepted; 256 MiB unless set.
    static void setMaxDownloadBytes(qint64 bytes);
    static qint64 maxDownloadBytes();

signals:
    // Open the document file at filePath, or a new empty document for an empty path.
    void singal_createDoc(QString filePath);

public slots:
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    static bool importVectorJob(QString path);
    static void showFailure();

    DownloadProgressDialog* m_progressDialog;
};
