// The account picture and name of the top edit tool bar.
#include "AccountDisplay.h"

#include "foundation/themeResources.h"
#include "widgets/CWidget.h"

#include <QBuffer>
#include <QDebug>
#include <QHostAddress>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>

#include <atomic>
#include <mutex>

namespace {

// Both settings belong to the process, not to one object, and are atomic so that they can be set
// from another thread.
std::atomic<bool> s_loopbackHttpAllowed{false};
std::atomic<int> s_timeoutMs{AccountDisplay::kDefaultTimeoutMs};

std::mutex& openerLock()
{
    static std::mutex lock;
    return lock;
}

// Reached only with openerLock held, since std::function may not be read while it is being
// replaced.
std::function<void()>& opener()
{
    static std::function<void()> open;
    return open;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

AccountDisplay::AccountDisplay(QWidget* avatarArea, QLabel* avatar, QLabel* userId, QObject* parent)
    : QObject(parent), m_avatar(avatar), m_userId(userId)
{
    // An area that is not a CWidget has no clicked() to connect, so the account is then shown
    // without reacting to clicks.
    if (auto* area = qobject_cast<CWidget*>(avatarArea))
        connect(area, &CWidget::clicked, this, &AccountDisplay::on_Avatar_Click);
}

bool AccountDisplay::isAllowedAvatarUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && s_loopbackHttpAllowed && isLoopbackHost(url.host());
}

void AccountDisplay::setLoopbackHttpAllowed(bool allowed)
{
    s_loopbackHttpAllowed = allowed;
}

void AccountDisplay::setDownloadTimeoutMs(int ms)
{
    // Zero or less restores the default. The value is read when a request is made, so a running
    // download keeps its limit.
    s_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

void AccountDisplay::setPersonalCentreOpener(std::function<void()> open)
{
    std::lock_guard<std::mutex> guard(openerLock());
    opener() = std::move(open);
}

void AccountDisplay::on_ShowAccount(QString name, QString photo)
{
    updateAccountDisplay(name, photo);
}

void AccountDisplay::updateAccountDisplay(QString name, QString photo)
{
    // The name appears at once, while the previous picture stays until the download succeeds; a
    // failed or refused download leaves it in place.
    if (!name.isEmpty()) {
        downloadAndSetAvatar(photo);
        if (m_userId)
            m_userId->setText(name);
        return;
    }
    retranslate();
    const QPixmap offline(ternvale::Theme_ImageFilePath("offline.jpg"));
    // If the offline picture cannot be loaded, createRoundedPixmap returns a fully transparent
    // square, which clears the old picture.
    if (m_avatar)
        m_avatar->setPixmap(createRoundedPixmap(offline, QSize(kAvatarSide, kAvatarSide)));
}

void AccountDisplay::retranslate()
{
    if (m_userId)
        m_userId->setText(tr("未登陆"));
}

void AccountDisplay::downloadAndSetAvatar(QString url)
{
    const QUrl address = QUrl(url, QUrl::TolerantMode);
    if (!isAllowedAvatarUrl(address)) {
        qDebug() << "account picture refused, not an https address:" << address.toDisplayString();
        // A refusal is signalled before this call returns, so a listener must be connected
        // beforehand.
        emit signal_avatarFinished(false);
        return;
    }
    // Each download has its own manager, so finished reports just this reply. onAvatarDownloaded
    // disposes of both; the parent covers the case where this object goes first.
    auto* manager = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    // A redirect may not leave https for a weaker scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A transfer that runs into the time limit is aborted and still arrives at onAvatarDownloaded,
    // as an error.
    request.setTransferTimeout(s_timeoutMs);
    connect(manager, &QNetworkAccessManager::finished, this, &AccountDisplay::onAvatarDownloaded);
    QNetworkReply* reply = manager->get(request);
    // The announced or the arrived size beyond the limit ends the download.
    auto tooBig = [reply](qint64 received) {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (received > kMaxAvatarBytes || (announced.isValid() && announced.toLongLong() > kMaxAvatarBytes)) {
            // The mark must be set before abort(), which can emit finished at once and so run
            // onAvatarDownloaded inside this call.
            reply->setProperty("avatarTooBig", true);
            reply->abort();
        }
    };
    // At this point only the announced size can be judged, hence the 0. A server that announces
    // none is caught by the running count below.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [tooBig] { tooBig(0); });
    connect(reply, &QNetworkReply::downloadProgress, reply, [tooBig](qint64 received, qint64) { tooBig(received); });
}

QPixmap AccountDisplay::decodeAvatar(const QByteArray& body)
{
    QByteArray data = body;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The bytes decide the format, whatever type the server declared.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QPixmap();
    // The header's dimensions decide before any pixel is decoded.
    const QSize size = reader.size();
    // A format that does not tell its size beforehand is refused as well. At the limit, 4096 by
    // 4096 with 4 bytes a pixel takes 64 MiB.
    if (!size.isValid() || size.width() > kMaxAvatarDimension || size.height() > kMaxAvatarDimension)
        return QPixmap();
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void AccountDisplay::onAvatarDownloaded(QNetworkReply* reply)
{
    QNetworkAccessManager* manager = reply->manager();
    // Both objects are still on the call stack that emitted finished, so they are deleted later;
    // the reply stays readable for the rest of this method.
    reply->deleteLater();
    if (manager != nullptr)
        manager->deleteLater();
    // Asked before error(), because an aborted reply also carries an error and the log would
    // otherwise lose the real reason.
    if (reply->property("avatarTooBig").toBool()) {
        qDebug() << "下载失败:" << "the account picture is larger than" << kMaxAvatarBytes << "bytes";
        emit signal_avatarFinished(false);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "下载失败:" << reply->errorString();
        emit signal_avatarFinished(false);
        return;
    }
    // The reply's address is the one reached after redirects, so the rule for the first address is
    // applied again to the last.
    if (!isAllowedAvatarUrl(reply->url())) {
        qDebug() << "下载失败:" << "redirected to" << reply->url().toDisplayString();
        emit signal_avatarFinished(false);
        return;
    }
    // One byte more than allowed is requested: a body of exactly 2097152 bytes passes, and a
    // longer one shows itself by the extra byte without being read whole.
    const QByteArray body = reply->read(kMaxAvatarBytes + 1);
    const QPixmap picture = body.size() > kMaxAvatarBytes ? QPixmap() : decodeAvatar(body);
    if (picture.isNull()) {
        qDebug() << "下载失败:" << "the account picture is no picture this program shows";
        emit signal_avatarFinished(false);
        return;
    }
    if (m_avatar)
        m_avatar->setPixmap(createRoundedPixmap(picture, QSize(kAvatarSide, kAvatarSide)));
    emit signal_avatarFinished(true);
}

QPixmap AccountDisplay::createRoundedPixmap(const QPixmap& picture, QSize size)
{
    // Scaling by expanding fills the square and may overhang it: 100 by 50 becomes 80 by 40 for a
    // 40 by 40 size, and the part beyond the right edge is lost when it is drawn at 0, 0.
    const QPixmap scaled = picture.isNull()
        ? QPixmap()
        : picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap round(size);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    // The white disc serves as a mask: SourceIn keeps the picture only where the disc is already
    // painted, with its smoothed edge. The disc must therefore be drawn before the mode changes.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    if (!scaled.isNull())
        painter.drawPixmap(0, 0, scaled);
    else
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    return round;
}

void AccountDisplay::on_Avatar_Click()
{
    std::function<void()> open;
    {
        std::lock_guard<std::mutex> guard(openerLock());
        // The function is copied under the lock and called after it is released, so an opener may
        // itself call setPersonalCentreOpener without a deadlock.
        open = opener();
    }
    if (open)
        open();
}
