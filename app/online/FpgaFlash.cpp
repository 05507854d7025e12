/*
 * Reads a package answer, remembers its version and address, and flags an update when the version
 * differs from the reference. An answer has to be processed before forceUpdate() or downloadFile()
 * has an address to use.
 */
#include "FpgaFlash.h"

#include "curlRequest.h"
#include "packageAnswer.h"
#include "versionCode.h"

#include <QDebug>

int FpgaFlash::SoftwareMajor = -1;
int FpgaFlash::SoftwareMinor = -1;
int FpgaFlash::SoftwarePatch = -1;

QString getSaveDir_update_2() { return online::updateFolder(); }

FpgaFlash::FpgaFlash(QObject* parent) : CurlDownloadBase(nullptr, parent) {}

void FpgaFlash::getUpdateInfo(const QString& url)
{
    std::string answer;
    if (online::fetchAnswer(url.toStdString(), answer) != CURLE_OK)
        return;
    const QString text = QString::fromStdString(answer);
    qDebug().noquote() << "HttpResponseDataWriteCallback data:" << text;
    checkAndUpdateVersion(text);
}

void FpgaFlash::checkAndUpdateVersion(QString json)
{
    QString code;
    QString url;
    // An unusable answer leaves the earlier code, address and flag as they were.
    if (!online::readPackageAnswer(json, code, url))
        return;
    versionCode = code;
    versionUrl = url;
    if (online::differsFromReference(versionCode, SoftwareMajor, SoftwareMinor, SoftwarePatch))
        m_haveLatestVersion = true;
}

void FpgaFlash::parseVersionCode(const QString&, QString&, int&, int&, int&) {}

void FpgaFlash::forceUpdate()
{
    if (!versionUrl.isEmpty() && m_haveLatestVersion)
        showAndDownload(versionUrl, getSaveDir_update_2());
}

// Unlike forceUpdate(), this neither consults the flag nor shows the dialog, and it passes on the
// download's result.
bool FpgaFlash::downloadFile() { return downloadInto(versionUrl, getSaveDir_update_2()); }
