/*
 * Makes random tokens and typed codes from libsodium's random bytes, and the SHA-256 hex digest
 * that stands in for a secret wherever one is stored or looked up.
 */
#include "server/auth/secrets.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringList>

#include <sodium.h>

namespace tamrik::server {

namespace {

QByteArray randomBytes(int count)
{
    // libsodium must be initialised before randombytes_buf; if it cannot be, the process stops.
    if (sodium_init() < 0)
        qFatal("libsodium could not start");
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(bytes.size()));
    return bytes;
}

} // namespace

QString newToken()
{
    // 32 bytes encode to 43 Base64url characters once padding is left off.
    return QString::fromLatin1(
        randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString digestOf(const QString &secret)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString newCode(int groups)
{
    // 256 is a multiple of 32, so byte % 32 picks each symbol equally often. For example, a byte
    // of 200 gives index 8, which is 'J'.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; // 32 symbols
    // One random byte per character, four per group.
    const QByteArray bytes = randomBytes(groups * 4);
    QStringList parts;
    for (int group = 0; group < groups; ++group) {
        QString part;
        for (int i = 0; i < 4; ++i)
            part += QLatin1Char(kAlphabet[static_cast<unsigned char>(bytes[group * 4 + i]) % 32]);
        parts << part;
    }
    return parts.join(QLatin1Char('-'));
}

// Only spaces are removed; hyphens stay where they were typed.
QString normalizedCode(const QString &typed)
{
    QString code = typed.trimmed().toUpper();
    code.remove(QLatin1Char(' '));
    return code;
}

} // namespace tamrik::server
