// A blocking HTTP GET for the update server's small files.
#include "HttpUtils.h"

#include "UpdateGuard.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace ternvale {
inline namespace verprobe {

bool HttpUtils::get(const QString& url, QByteArray* body, QString* error)
{
    if (!UpdateGuard::isAllowedAddress(QUrl(url))) {
        const QString reason = UpdateGuard::refusedAddressText(url);
        qDebug() << reason;
        if (error != nullptr)
            *error = reason;
        return false;
    }
    // The manager belongs to the calling thread, which may be any thread.
    auto manager = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl(url))));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (!ok) {
        qDebug() << reply->errorString();
        if (error != nullptr)
            *error = reply->errorString();
    }
    if (body != nullptr)
        body->append(reply->readAll());
    reply->close();
    return ok;
}

}  // namespace verprobe
}  // namespace ternvale
