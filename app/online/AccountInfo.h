// Asks the account service once, on its own thread, who the stored login token belongs to, and
// hands token, name and photo address to the main window through a queued signal.
#pragma once

#include <QThread>

#include <memory>

class HttpRequest;

class AccountInfo : public QThread {
    Q_OBJECT
public:
    // Takes the stored token and the service address from the UI settings as they are now.
    explicit AccountInfo(QObject* parent = nullptr);
    ~AccountInfo() override;

    // The shop the application belongs to, as the web pages know it too.
    static constexpr const char* kShopId = "1000000000000000001";

    // The request address for a token: the service's base address followed directly by the
    // user-by-token path, the token percent-encoded.
    static QString requestUrl(const QString& serverUrl, const QString& token);
    // `text` with the token values it holds replaced, fit for the log.
    static QString redacted(QString text, const QString& token);

signals:
    // Emitted at most once, after a successful query: the answer's token, the user's name and
    // the address of the user's photo.
    void signal_setToken_toUI(QString sToken, QString sid, QString photo);

protected:
    void run() override;

private:
    std::unique_ptr<HttpRequest> m_httpRequest;
    QString m_token;
    QString m_serverUrl;
};
