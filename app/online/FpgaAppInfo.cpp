/*
 * Sends one request to the package service on a worker thread and emits the version and file
 * address from the JSON answer. Errors are only logged and emit nothing, so a receiver cannot
 * count on a signal for each run.
 */
#include "FpgaAppInfo.h"

#include "HttpRequest.h"
#include "curlRequest.h"
#include "foundation/UiParamMgr.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

// The address is copied here, on the creating thread, so run() need not touch the shared settings.
FpgaAppInfo::FpgaAppInfo(QObject* parent)
    : QThread(parent),
      m_httpRequest(std::make_unique<HttpRequest>()),
      m_serverUrl(QString::fromStdString(UiParamMgr::instance()->get().serverUrl))
{
}

// Blocks until run() has returned, since run() uses members and a QThread must not be destroyed
// while running.
FpgaAppInfo::~FpgaAppInfo() { wait(); }

void FpgaAppInfo::run()
{
    const QString url = m_serverUrl
                        + QString("/api/bconstant/getCode?code=%1&packType=2").arg(kProductCode);
    qDebug().noquote() << "FpgaAppInfo curl_get_req url:" << url;
    std::string response;
    std::string cookie;
    const CURLcode code = curl_get_req(url.toStdString(), response, cookie);
    if (code != CURLE_OK) {
        qDebug() << "FpgaAppInfo curl_get_req error:" << static_cast<int>(code);
        return;
    }
    qDebug().noquote() << "FpgaAppInfo curl_get_req:" << QString::fromStdString(response);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(response), &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical() << "Failed to parse JSON:" << error.errorString();
        return;
    }
    if (!document.isObject()) {
        qCritical() << "Received JSON is not an object.";
        return;
    }
    // A missing or non-numeric code counts as 0 and passes.
    if (document.object().value("code").toInt(0) != 0)
        return;
    // A data value that is absent or not an object becomes an empty object.
    const QJsonObject data = document.object().value("data").toObject();
    if (data.isEmpty()) {
        qCritical() << "Received JSON is not an object.";
        return;
    }
    emit signal_forceUpdate(data.value("version").toString(), data.value("fileUrl").toString());
}
