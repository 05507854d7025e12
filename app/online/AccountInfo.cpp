/*
 * Looks up the user behind a stored token with one HTTP request. The constructor copies the token
 * and the server address out of the UI settings, so run() works on its own copies in the worker
 * thread. It builds the address with requestUrl(), passes the address and the answer through
 * redacted() before logging them, and checks the answer step by step. A step that fails ends the
 * run without a signal.
 */
#include "AccountInfo.h"

#include "HttpRequest.h"
#include "curlRequest.h"
#include "foundation/UiParamMgr.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

AccountInfo::AccountInfo(QObject* parent)
    : QThread(parent), m_httpRequest(std::make_unique<HttpRequest>())
{
    const UiParam param = UiParamMgr::instance()->get();
    m_token = QString::fromStdString(param.token);
    m_serverUrl = QString::fromStdString(param.serverUrl);
}

// Blocks until run() has returned, since destroying a QThread that is still running aborts the
// program.
AccountInfo::~AccountInfo() { wait(); }

QString AccountInfo::requestUrl(const QString& serverUrl, const QString& token)
{
    // One arg() call, so that a "%2" inside the token is not filled in as well.
    return serverUrl
           + QString("/app/user/getUserByToken?type=CHN&token=%1&shopId=%2")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(token)), QString(kShopId));
}

QString AccountInfo::redacted(QString text, const QString& token)
{
    static const QRegularExpression tokenQuery("([?&]token=)[^&#]*");
    // Steps over backslash pairs, so an escaped quote inside the value does not end the match
    // early.
    static const QRegularExpression tokenMember("(\"token\"\\s*:\\s*\")(?:[^\"\\\\]|\\\\.)*\"");
    text.replace(tokenQuery, "\\1***");
    text.replace(tokenMember, "\\1***\"");
    // Catches the plain token anywhere else in the text. An empty search string would match
    // between all characters, hence the check.
    if (!token.isEmpty())
        text.replace(token, "***");
    return text;
}

void AccountInfo::run()
{
    if (m_token.isEmpty())
        return;
    const QString& token = m_token;
    const QString url = requestUrl(m_serverUrl, token);
    // The token is a credential: the log never sees it.
    qDebug().noquote() << "AccountInfo curl_get_req url:" << redacted(url, token);

    std::string response;
    std::string cookie;
    const CURLcode code = curl_get_req(url.toStdString(), response, cookie);
    if (code != CURLE_OK) {
        qDebug() << "AccountInfo curl_get_req error:" << static_cast<int>(code);
        return;
    }
    const QByteArray answer = QByteArray::fromStdString(response);
    qDebug().noquote() << "AccountInfo curl_get_req:" << redacted(QString::fromUtf8(answer), token);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical() << "Failed to parse JSON:" << error.errorString();
        return;
    }
    if (!document.isObject()) {
        qCritical() << "Received JSON is not an object.";
        return;
    }
    // A missing or non-numeric "code" also reads as 0 and goes on to the check of "data".
    if (document.object().value("code").toInt(0) != 0)
        return;
    // A "data" member that is missing or no object becomes an empty object and is caught below.
    const QJsonObject data = document.object().value("data").toObject();
    if (data.isEmpty()) {
        qCritical() << "Received JSON is not an object.";
        return;
    }
    const QString name = data.value("name").toString();
    const QString answerToken = data.value("token").toString();
    const QString photo = data.value("photo").toString();
    qDebug().noquote() << "name:" << name << "  token:" << (answerToken.isEmpty() ? "" : "***");
    emit signal_setToken_toUI(answerToken, name, photo);
}
