// Addresses, paths and package hashes an update accepts.
#include "UpdateGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include <cstring>

namespace {

const char* const kSha256Marker = "#sha256=";

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isAbsoluteName(const QString& path)
{
    // Also matches a drive without a slash, such as "C:x.dll", on every system.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return path.startsWith('/') || path.startsWith('\\') || drive.match(path).hasMatch();
}

}  // namespace

bool UpdateGuard::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QString UpdateGuard::refusedAddressText(const QString& url)
{
    return QCoreApplication::translate("UpdateCheckApp", "Insecure address refused: %1").arg(url);
}

QString UpdateGuard::resolveInside(const QString& folder, const QString& relative)
{
    const QString name = QString(relative).replace('\\', '/');
    if (name.isEmpty() || isAbsoluteName(name))
        return QString();
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // cleanPath folds ".." before the comparison. With folder /app, "a/../b.txt" gives /app/b.txt
    // and passes, "../x" gives /x and fails. The slash added to the base in the test keeps out a
    // sibling such as /app2/x and the folder itself.
    const QString path = QDir::cleanPath(base + '/' + name);
    return path.startsWith(base + '/') ? path : QString();
}

QString UpdateGuard::takeSha256(QString& field)
{
    // "p.zip #sha256=AB12" leaves "p.zip" in the field and returns "ab12". The digest's form is
    // not checked here.
    const int marker = field.lastIndexOf(QLatin1String(kSha256Marker), -1, Qt::CaseInsensitive);
    if (marker < 0)
        return QString();
    const QString digest = field.mid(marker + int(strlen(kSha256Marker))).trimmed().toLower();
    field = field.left(marker).trimmed();
    return digest;
}

// Reads the file through the hash as a stream. A file that cannot be opened or read counts as a
// mismatch.
bool UpdateGuard::matchesSha256(const QString& file, const QString& hexDigest)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&input))
        return false;
    return QString::fromLatin1(hash.result().toHex()) == hexDigest.toLower();
}
