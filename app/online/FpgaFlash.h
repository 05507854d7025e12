// Decides from a firmware package answer whether a firmware update is due, and downloads the
// firmware file into the "update/" folder. Used on the GUI thread.
#pragma once

#include "CurlDownloadBase.h"

class FpgaFlash : public CurlDownloadBase {
    Q_OBJECT
public:
    explicit FpgaFlash(QObject* parent = nullptr);

    // Set once an answer names a version other than 2.0.0; never cleared.
    bool m_haveLatestVersion = false;
    QString versionUrl;
    QString versionCode;

    static int SoftwareMajor;
    static int SoftwareMinor;
    static int SoftwarePatch;

    void getUpdateInfo(const QString& url);
    // A complete package answer: stores code and address and sets the update flag.
    void checkAndUpdateVersion(QString json);
    // Kept for its callers; the code is split by checkAndUpdateVersion.
    void parseVersionCode(const QString& code, QString& prefix, int& major, int& minor,
                          int& patch);
    // With the flag set and an address: shows the dialog and downloads; the dialog stays shown.
    void forceUpdate();
    bool downloadFile();
};

QString getSaveDir_update_2();
