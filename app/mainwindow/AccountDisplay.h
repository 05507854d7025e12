// The online account at the right end of the top edit tool bar: a circular picture above the
// account name, or the offline picture and "not logged in". The picture is downloaded from the
// address the account service reports, over HTTPS only, within a time limit and a byte limit,
// and its dimensions are checked before it is decoded. A click opens the personal centre.
//
// The tool bar owns the labels; this object fills them and forwards the click.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QNetworkReply;
class QWidget;

class AccountDisplay : public QObject {
    Q_OBJECT
public:
    // Side of the shown picture in pixels.
    static constexpr int kAvatarSide = 40;
    // An account picture is small: more than this is no picture of ours.
    static constexpr qint64 kMaxAvatarBytes = 2 * 1024 * 1024;
    // Widest and tallest picture decoded.
    static constexpr int kMaxAvatarDimension = 4096;
    static constexpr int kDefaultTimeoutMs = 15000;

    // avatarArea emits clicked() (a CWidget); the labels show the picture and the name.
    AccountDisplay(QWidget* avatarArea, QLabel* avatar, QLabel* userId, QObject* parent = nullptr);

    void on_ShowAccount(QString name, QString photo);
    // Signed in (name not empty): the name, and the picture once downloaded. Signed out: the
    // offline picture and "not logged in".
    void updateAccountDisplay(QString name, QString photo);
    void downloadAndSetAvatar(QString url);
    void onAvatarDownloaded(QNetworkReply* reply);
    // The picture scaled to cover size and cut to the circle inside it.
    static QPixmap createRoundedPixmap(const QPixmap& picture, QSize size);
    // The name line after a language change ("not logged in" until the next account report).
    void retranslate();

    // Whether a picture address may be fetched: https with a host, or, while tests allow it,
    // plain http to this computer.
    static bool isAllowedAvatarUrl(const QUrl& url);
    // For tests only: plain http to 127.0.0.1 or localhost is fetched too.
    static void setLoopbackHttpAllowed(bool allowed);
    static void setDownloadTimeoutMs(int ms);
    // What a click opens; the main window installs the personal-centre page.
    static void setPersonalCentreOpener(std::function<void()> opener);

public slots:
    void on_Avatar_Click();

signals:
    // A download ended: shown true when the picture replaced the previous one.
    void signal_avatarFinished(bool shown);

private:
    // The picture from the body, or null when it is no picture or too large.
    static QPixmap decodeAvatar(const QByteArray& body);

    QPointer<QLabel> m_avatar;
    QPointer<QLabel> m_userId;
};
