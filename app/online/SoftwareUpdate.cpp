/*
 * Fetches a package answer, records its version code and address, and downloads from that address
 * on request. getUpdateInfo hands the fetched text to checkAndUpdateVersion, which fills the
 * static record that forceUpdate and downloadFile read later. The query therefore has to succeed
 * before a download has an address to use.
 */
#include "SoftwareUpdate.h"

#include "curlRequest.h"
#include "packageAnswer.h"
#include "widgets/DownloadProgressDialog.h"

#include <QApplication>
#include <QDebug>
#include <QMainWindow>

QString SoftwareUpdate::versionCode;
QString SoftwareUpdate::versionUrl;
bool SoftwareUpdate::HaveLatestVersion = false;
int SoftwareUpdate::SoftwareMajor = -1;
int SoftwareUpdate::SoftwareMinor = -1;
int SoftwareUpdate::SoftwarePatch = -1;

namespace {
QWidget* applicationMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}
}  // namespace

QString getSaveDir_update() { return online::updateFolder(); }

SoftwareUpdate::SoftwareUpdate(QObject* parent)
    : CurlDownloadBase(applicationMainWindow(), parent)
{
}

void SoftwareUpdate::getUpdateInfo(const QString& url)
{
    std::string answer;
    if (online::fetchAnswer(url.toStdString(), answer) != CURLE_OK)
        return;
    const QString text = QString::fromStdString(answer);
    qDebug().noquote() << "HttpResponseDataWriteCallback data:" << text;
    checkAndUpdateVersion(text);
}

void SoftwareUpdate::checkAndUpdateVersion(QString json)
{
    QString code;
    QString url;
    // The answer is parsed into locals, so an unreadable one leaves the previous code and address
    // in place.
    if (!online::readPackageAnswer(json, code, url))
        return;
    versionCode = code;
    versionUrl = url;
    if (online::differsFromReference(versionCode, SoftwareMajor, SoftwareMinor, SoftwarePatch))
        HaveLatestVersion = true;
}

void SoftwareUpdate::forceUpdate()
{
    if (versionUrl.isEmpty() || !HaveLatestVersion)
        return;
    // Changing window flags hides a visible widget in Qt, so this comes before the call that shows
    // the dialog.
    if (m_progressDialog)
        m_progressDialog->setWindowFlags(m_progressDialog->windowFlags() | Qt::WindowStaysOnTopHint);
    showAndDownload(versionUrl, getSaveDir_update());
}

bool SoftwareUpdate::downloadFile() { return downloadInto(versionUrl, getSaveDir_update()); }
