// The native object the application's own pages talk to, published to them as "nativeObj" over
// the web channel. Script code calls the slots by name and listens to the signals; the names,
// argument orders and JSON keys are what the pages use, misspellings included.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class QWebEnginePage;

class WebObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString nativeText MEMBER nativeText NOTIFY nativeTextChanged FINAL)
public:
    // The version the pages are told.
    static constexpr const char* kVersionCode = "QOV-1.0.1568";
    static constexpr const char* kVersionUrl = "XXXX";

    explicit WebObject(QObject* parent = nullptr);

    // The page served. When set, the token and the test account go out only while it shows one
    // of the application's own pages.
    void setPage(QWebEnginePage* page);

    // The route the page is to show, given by the view that made the object.
    QString m_nextUrl;

    // The message every load of the page receives: the shop's test account.
    static QJsonObject loginMessage();

signals:
    void nativeTextChanged(QString text);
    void singal_js_to_cpp_getToken(QString text, QString nexturl, QString currentLang, QString a,
                                   QString server);
    void signal_cpp_to_js_json(QJsonObject json_data);
    void signal_js_to_cpp_getUpdatingVersion(QJsonObject json_data);
    // Second overload, never emitted; the pages reach the first one by the plain name.
    void signal_cpp_to_js_json();
    void signal_setToken_toUI(QString sToken, QString name, QString photo);

public slots:
    void setNativeText(QString text);
    void js_to_cpp_getToken();
    void js_to_cpp_setToken(QString token, QString name, QString photo);
    void js_to_cpp_cleanToken();
    void js_to_cpp_setOnlineGalleryUrl(QString url, QString name);
    void js_to_cpp_getUpdatingVersion();
    void js_to_cpp_setUserInfo(QJsonObject json_data);
    void js_to_cpp_json(QJsonObject json_data);
    void cpp_to_js_json(QJsonObject json_data);
    // After each load of the page: the test account, to the application's own pages only.
    void sendLoginMessage();

private:
    bool servesApplicationPage() const;
    void storeToken(const QString& token);

    QWebEnginePage* page = nullptr;
    QString nativeText;
};
