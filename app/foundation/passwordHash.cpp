// Salted PBKDF2 password hashes through OpenSSL.
#include "passwordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

namespace ternvale {

namespace {

const char* const kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMinIterations = 1000;
// Bounds a crafted file's work factor, so that one log-in cannot stall the program for long.
constexpr int kMaxIterations = 2000000;

int s_iterations = kPasswordHashIterations;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& text, ParsedHash& out)
{
    const QStringList parts = text.split('$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < kMinIterations || out.iterations > kMaxIterations)
        return false;
    const auto decode = [](const QString& part, int size, QByteArray& bytes) {
        auto result = QByteArray::fromBase64Encoding(part.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        bytes = result.decoded;
        return bool(result) && bytes.size() == size;
    };
    return decode(parts[2], kSaltBytes, out.salt) && decode(parts[3], kHashBytes, out.hash);
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(),
                                     iterations, EVP_sha256(), kHashBytes,
                                     reinterpret_cast<unsigned char*>(key.data()));
    return ok == 1 ? key : QByteArray();
}

}  // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return QString();
    const QByteArray hash = derive(password, salt, s_iterations);
    if (hash.isEmpty())
        return QString();
    return QString("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(s_iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool isPasswordHash(const QString& text)
{
    ParsedHash parsed;
    return parse(text, parsed);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    ParsedHash parsed;
    if (!parse(stored, parsed))
        return false;
    const QByteArray hash = derive(password, parsed.salt, parsed.iterations);
    return hash.size() == kHashBytes && CRYPTO_memcmp(hash.constData(), parsed.hash.constData(), kHashBytes) == 0;
}

QString toPasswordHash(const QString& text)
{
    return isPasswordHash(text) ? text : hashPassword(text);
}

void setPasswordHashIterations(int iterations)
{
    s_iterations = std::clamp(iterations, kMinIterations, kMaxIterations);
}

}  // namespace ternvale
