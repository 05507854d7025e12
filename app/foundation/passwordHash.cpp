// Salted PBKDF2 password hashes through OpenSSL (opened on the first hash).
#include "passwordHash.h"

#include "utils/cryptoLibrary.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>

namespace ternvale {

namespace {

const char* const kScheme = "pbkdf2-sha256";
// parse demands exactly these two sizes, so changing one makes the hashes already stored
// unreadable.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMinIterations = 1000;
// Bounds a crafted file's work factor, so that one log-in cannot stall the program for long.
constexpr int kMaxIterations = 2000000;

// Applies to new hashes only; verifyPassword takes the count from the stored text, so older hashes
// still verify after a change.
int s_iterations = kPasswordHashIterations;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& text, ParsedHash& out)
{
    // Four parts: scheme, iterations, salt and hash. Base64 has no "$", so the split is
    // unambiguous.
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
        // The exact size matters beyond the format: verifyPassword compares kHashBytes bytes of
        // the decoded hash. On failure `out` may be partly filled.
        return bool(result) && bytes.size() == size;
    };
    return decode(parts[2], kSaltBytes, out.salt) && decode(parts[3], kHashBytes, out.hash);
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(kHashBytes, '\0');
    const SdkError e = utils::crypto::pbkdf2HmacSha256(utf8.constData(), size_t(utf8.size()), salt.constData(),
                                                       size_t(salt.size()), iterations, key.data(), kHashBytes);
    // A derived key has kHashBytes bytes, so an empty array can only mean failure.
    return e == err::kOk ? key : QByteArray();
}

}  // namespace

QString hashPassword(const QString& password)
{
    // A fresh salt for each call makes two hashes of one password differ, so they cannot be
    // compared as text; verifyPassword derives again with the stored salt.
    QByteArray salt(kSaltBytes, '\0');
    if (utils::crypto::randomBytes(salt.data(), kSaltBytes) != err::kOk)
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
    // The size test comes first: a failed derivation gives an empty array, which must not reach a
    // comparison of kHashBytes bytes.
    return hash.size() == kHashBytes &&
           utils::crypto::compareInConstantTime(hash.constData(), parsed.hash.constData(), kHashBytes) == err::kOk;
}

QString toPasswordHash(const QString& text)
{
    // Text already in the hash format passes unchanged, so a second call does not hash a hash. The
    // result is empty when hashing fails.
    return isPasswordHash(text) ? text : hashPassword(text);
}

void setPasswordHashIterations(int iterations)
{
    // The limits are those parse accepts, so hashes made with this count can be read back; 500,
    // for instance, becomes 1000.
    s_iterations = std::clamp(iterations, kMinIterations, kMaxIterations);
}

}  // namespace ternvale
