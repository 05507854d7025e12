/*
 * Answers script calls from a web page and passes native data back to it. The slots return
 * nothing, so replies travel as signals the script listens to. Token changes go through storeToken
 * into the shared settings before the interface is told. The page's address is looked at again on
 * each guarded call, because the same page can navigate elsewhere while the object lives on.
 */
#include "WebObject.h"

#include "MyNetworkrequest.h"
#include "foundation/UiParamMgr.h"
#include "webFolder.h"

#include <QDebug>
#include <QJsonDocument>
#include <QWebEnginePage>

WebObject::WebObject(QObject* parent) : QObject(parent) {}

void WebObject::setPage(QWebEnginePage* webPage)
{
    page = webPage;
}

bool WebObject::servesApplicationPage() const
{
    // With no page set the answer is true; the address is compared only after setPage.
    return !page || online::isApplicationPage(page->url());
}

QJsonObject WebObject::loginMessage()
{
    QJsonObject message;
    message.insert("username", online::testUserName());
    message.insert("passwd", online::testPassword());
    return message;
}

void WebObject::setNativeText(QString text)
{
    nativeText = text;
    qDebug().noquote() << "setNativeText:" << text;
}

void WebObject::js_to_cpp_getToken()
{
    // The token is a credential: a foreign page that got hold of the channel learns nothing.
    if (!servesApplicationPage()) {
        qDebug() << "token request from a foreign page refused";
        return;
    }
    // One copy of the settings feeds the whole reply, so token, language and server belong
    // together.
    const UiParam param = UiParamMgr::instance()->get();
    emit singal_js_to_cpp_getToken(QString::fromStdString(param.token), m_nextUrl,
                                   QString::fromStdString(param.language()), online::shopId(),
                                   QString::fromStdString(param.serverUrl));
}

void WebObject::storeToken(const QString& token)
{
    // The whole record is read, changed in one field and set back, which keeps the other settings;
    // set comes before save so that the new token is the one in the shared settings when they are
    // saved.
    UiParam param = UiParamMgr::instance()->get();
    param.token = token.toStdString();
    UiParamMgr::instance()->set(param);
    UiParamMgr::instance()->save();
}

void WebObject::js_to_cpp_setToken(QString token, QString name, QString photo)
{
    if (!servesApplicationPage())
        return;
    storeToken(token);
    emit signal_setToken_toUI(token, name, photo);
}

void WebObject::js_to_cpp_cleanToken()
{
    if (!servesApplicationPage())
        return;
    // Signing out takes the same path as signing in, with empty strings, so listeners need only
    // one signal.
    storeToken(QString());
    emit signal_setToken_toUI(QString(), QString(), QString());
}

void WebObject::js_to_cpp_setOnlineGalleryUrl(QString url, QString name)
{
    if (!servesApplicationPage())
        return;
    MyNetworkrequest request;
    request.receive(url, name);
}

void WebObject::js_to_cpp_getUpdatingVersion()
{
    if (!servesApplicationPage())
        return;
    QJsonObject answer;
    answer.insert("versionCode", QString(kVersionCode));
    answer.insert("url", QString(kVersionUrl));
    answer.insert("token", QString::fromStdString(UiParamMgr::instance()->get().token));
    emit signal_js_to_cpp_getUpdatingVersion(answer);
}

// The object arrives by value, so masking the token alters the logged copy and not the caller's
// data.
void WebObject::js_to_cpp_setUserInfo(QJsonObject json_data)
{
    // The user record may carry the token: never into the log.
    if (json_data.contains("token"))
        json_data.insert("token", "***");
    qDebug().noquote() << QJsonDocument(json_data).toJson(QJsonDocument::Compact);
}

void WebObject::js_to_cpp_json(QJsonObject) {}

void WebObject::cpp_to_js_json(QJsonObject json_data)
{
    emit signal_cpp_to_js_json(json_data);
}

void WebObject::sendLoginMessage()
{
    if (!servesApplicationPage())
        return;
    cpp_to_js_json(loginMessage());
}
