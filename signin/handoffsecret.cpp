/*
 * Makes a hand-off secret from system randomness and its hex SHA-256 fingerprint.
 */
#include "signin/handoffsecret.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace tamrik {

QString newHandoffSecret()
{
    std::array<quint32, 8> words{}; // 32 bytes
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // The words are read as bytes in memory order; only their randomness matters.
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), sizeof(words));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString handoffFingerprint(const QString &secret)
{
    // Latin-1 is lossless here because a Base64url secret is plain ASCII.
    return QString::fromLatin1(
        QCryptographicHash::hash(secret.toLatin1(), QCryptographicHash::Sha256).toHex());
}

} // namespace tamrik
