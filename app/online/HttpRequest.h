// Reads a version record from the package service and decides whether an update is due, and
// downloads files into the "update/" folder under a progress dialog. Used on the GUI thread.
#pragma once

#include "CurlDownloadBase.h"

class HttpRequest : public CurlDownloadBase {
    Q_OBJECT
public:
    explicit HttpRequest(QObject* parent = nullptr);

    // Of the last version answer or slot_forceUpdate.
    QString versionCode;
    QString versionUrl;

    // The numbers of the last version code parsed; -1 until then.
    static int mainVersionMajor;
    static int mainVersionMinor;
    static int mainVersionPatch;

    // Version query: GET url; a complete answer sets versionCode and versionUrl and runs the
    // update decision.
    void getUpdateInfo(const QString& url);
    // Firmware address query: GET url; a complete answer sets versionUrl only.
    void getfpgaAppInfo(const QString& url);

    // Against 2.0.0: major or minor differ, download at once; only the patch differs, ask first.
    // A code that does not parse leaves the numbers as they were.
    void checkAndUpdateVersion();
    void parseVersionCode(const QString& code, QString& prefix, int& major, int& minor,
                          int& patch);
    void showUpdatePrompt();
    // Download versionUrl with the dialog shown, when there is one.
    void forceUpdate();
    // The same, then hides the dialog; m_filePath then names the firmware file.
    void fpga_downloadFile();
    bool downloadFile();
    QString getSaveDir_update();

    // Handle a complete answer of the version or the firmware address query.
    void writeCallback(const QByteArray& answer);
    void sysInfoWriteCallback(const QByteArray& answer);

public slots:
    void slot_forceUpdate(QString fpgaAppVer, QString versionUrl);
};
