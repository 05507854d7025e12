// Decides from an application package answer whether an update is due, and downloads the
// package into the "update/" folder. The answer is kept process-wide, so the query can run on a
// checker thread without an object, and the object that downloads is made on the GUI thread.
// Nothing downloaded is run or installed here.
#pragma once

#include "CurlDownloadBase.h"

class SoftwareUpdate : public CurlDownloadBase {
    Q_OBJECT
public:
    // The progress dialog's parent is the main window, when there is one.
    explicit SoftwareUpdate(QObject* parent = nullptr);

    // Written by the query, read by forceUpdate after the checker's signal has arrived.
    static QString versionCode;
    static QString versionUrl;
    static bool HaveLatestVersion;
    static int SoftwareMajor;
    static int SoftwareMinor;
    static int SoftwarePatch;

    // The query; touches only the statics, so any thread may run it.
    static void getUpdateInfo(const QString& url);
    static void checkAndUpdateVersion(QString json);
    // With the flag set and an address: the dialog on top and shown, then the download.
    void forceUpdate();
    bool downloadFile();
};

QString getSaveDir_update();
