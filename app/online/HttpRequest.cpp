/*
 * Asks the package service for a record, keeps the address it names in versionUrl, and downloads
 * from that address. getUpdateInfo() goes on by itself: writeCallback() stores the fields and
 * checkAndUpdateVersion() compares the numbers, which can lead to a prompt or straight to a
 * download. getfpgaAppInfo() stops once the address is stored, so fpga_downloadFile() or
 * downloadFile() has to be called after it. Both queries and slot_forceUpdate() write the same
 * versionUrl, so the latest of them decides what the next download takes.
 */
#include "HttpRequest.h"

#include "curlRequest.h"
#include "versionCode.h"
#include "widgets/CMessageBox.h"
#include "widgets/DownloadProgressDialog.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

int HttpRequest::mainVersionMajor = -1;
int HttpRequest::mainVersionMinor = -1;
int HttpRequest::mainVersionPatch = -1;

namespace {

// The answer's `data` object, or nothing (with the log line) when the answer is not an object.
bool readAnswerData(const QByteArray& answer, QJsonObject& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical() << "Failed to parse JSON:" << error.errorString();
        return false;
    }
    if (!document.isObject()) {
        qCritical() << "Received JSON is not an object.";
        return false;
    }
    // A missing data member, or one of another type, gives an empty object and still counts as
    // success; the callers then read empty strings, and an empty address stops forceUpdate() and
    // fpga_downloadFile().
    data = document.object().value("data").toObject();
    return true;
}

}  // namespace

HttpRequest::HttpRequest(QObject* parent) : CurlDownloadBase(nullptr, parent) {}

void HttpRequest::getUpdateInfo(const QString& url)
{
    std::string answer;
    // A transfer that did not finish is no answer.
    if (online::fetchAnswer(url.toStdString(), answer) == CURLE_OK)
        writeCallback(QByteArray::fromStdString(answer));
}

void HttpRequest::getfpgaAppInfo(const QString& url)
{
    std::string answer;
    if (online::fetchAnswer(url.toStdString(), answer) == CURLE_OK)
        sysInfoWriteCallback(QByteArray::fromStdString(answer));
}

void HttpRequest::writeCallback(const QByteArray& answer)
{
    qDebug().noquote() << "data:" << QString::fromUtf8(answer);
    QJsonObject data;
    if (!readAnswerData(answer, data))
        return;
    versionCode = data.value("version").toString();
    versionUrl = data.value("fileUrl").toString();
    qDebug().noquote() << "versionCode:" << versionCode << "  versionUrl:" << versionUrl;
    checkAndUpdateVersion();
}

void HttpRequest::sysInfoWriteCallback(const QByteArray& answer)
{
    qDebug().noquote() << "data:" << QString::fromUtf8(answer);
    QJsonObject data;
    if (!readAnswerData(answer, data))
        return;
    // versionCode is left alone here, so the log line below shows whatever it held before this
    // query.
    versionUrl = data.value("fileUrl").toString();
    qDebug().noquote() << "versionCode:" << versionCode << " versionUrl:" << versionUrl;
}

void HttpRequest::parseVersionCode(const QString& code, QString& prefix, int& major, int& minor,
                                   int& patch)
{
    online::splitVersionCode(code, prefix, major, minor, patch);
}

void HttpRequest::checkAndUpdateVersion()
{
    QString prefix;
    parseVersionCode(versionCode, prefix, mainVersionMajor, mainVersionMinor, mainVersionPatch);
    // Tests for difference, not for order: with the reference 2.0.0, both 1.9.0 and 2.1.0 download
    // at once, 2.0.3 asks first and 2.0.0 does nothing.
    if (mainVersionMajor != online::kReferenceMajor
        || mainVersionMinor != online::kReferenceMinor) {
        forceUpdate();
    } else if (mainVersionPatch != online::kReferencePatch) {
        showUpdatePrompt();
    }
}

void HttpRequest::showUpdatePrompt()
{
    const int answer = CMessageBox::showMes(
        nullptr, tr("A new update is available. Do you want to update?"), tr("Update Available"),
        CMessageBox::Yes | CMessageBox::No);
    if (answer == CMessageBox::Yes)
        forceUpdate();
}

void HttpRequest::forceUpdate()
{
    // Without an address the update ends quietly here, even after a Yes in the prompt.
    if (!versionUrl.isEmpty())
        showAndDownload(versionUrl, getSaveDir_update());
}

void HttpRequest::fpga_downloadFile()
{
    qDebug().noquote() << versionUrl << "this->versionUrl";
    if (versionUrl.isEmpty())
        return;
    showAndDownload(versionUrl, getSaveDir_update());
    if (m_progressDialog)
        m_progressDialog->hide();
}

bool HttpRequest::downloadFile() { return downloadInto(versionUrl, getSaveDir_update()); }

QString HttpRequest::getSaveDir_update() { return online::updateFolder(); }

// Only stores the address; nothing is downloaded until one of the download methods runs.
void HttpRequest::slot_forceUpdate(QString, QString url) { versionUrl = url; }
