/*
 * Verifies minisign signatures with libsodium. fileLines turns a key or signature file, given raw
 * or as Base64 of the whole file, into lines. strictBase64 decodes each packed line. The checks
 * run in order: key id first, then the Ed25519 signature over the data or its BLAKE2b-512 hash,
 * then the global signature over that signature plus the trusted comment. The first failure found
 * is returned as text.
 */
#include "host/minisign.h"

#include <QList>

#include <sodium.h>

namespace tamrik {

namespace {

constexpr qsizetype kAlgorithmLength = 2;
constexpr qsizetype kKeyIdLength = 8;
constexpr qsizetype kSignatureLength = crypto_sign_BYTES;
constexpr qsizetype kPublicKeyLength = crypto_sign_PUBLICKEYBYTES;
const QByteArray kUntrustedPrefix = QByteArrayLiteral("untrusted comment:");
const QByteArray kTrustedPrefix = QByteArrayLiteral("trusted comment: ");

// The file's lines; Base64 of a file is decoded first.
QList<QByteArray> fileLines(const QByteArray &text)
{
    // Text that does not start with the untrusted comment is taken as Base64 of the whole file. A
    // decoding failure gives an empty list, which callers reject by line count.
    QByteArray file = text.trimmed();
    if (!file.startsWith(kUntrustedPrefix)) {
        const auto decoded
            = QByteArray::fromBase64Encoding(file, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        file = *decoded;
    }
    // Lines ending in CRLF lose the carriage return, so files written on Windows parse the same.
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    // Decoding aborts on any non-Base64 character instead of skipping it.
    const auto decoded
        = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

bool ed25519Verifies(const QByteArray &signature, const QByteArray &message, const QByteArray &key)
{
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char *>(key.constData()))
           == 0;
}

QByteArray blake2b512(const QByteArray &data)
{
    // crypto_generichash_BYTES_MAX is 64 bytes, the BLAKE2b-512 digest that minisign prehashes
    // with.
    QByteArray digest(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(digest.data()),
                       static_cast<size_t>(digest.size()),
                       reinterpret_cast<const unsigned char *>(data.constData()),
                       static_cast<unsigned long long>(data.size()),
                       nullptr,
                       0);
    return digest;
}

bool sodiumReady()
{
    // The function-local static runs sodium_init once, with thread-safe initialisation. Only a
    // negative result, meaning failure, counts as not ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<MinisignPublicKey> MinisignPublicKey::parse(const QString &text)
{
    const QList<QByteArray> lines = fileLines(text.toUtf8());
    if (lines.size() < 2 || !lines.at(0).startsWith(kUntrustedPrefix))
        return std::nullopt;
    const std::optional<QByteArray> packed = strictBase64(lines.at(1));
    // A packed key is 2 algorithm bytes, 8 key id bytes and 32 key bytes, 42 in all, and only the
    // "Ed" algorithm is accepted for keys.
    if (!packed || packed->size() != kAlgorithmLength + kKeyIdLength + kPublicKeyLength
        || !packed->startsWith("Ed"))
        return std::nullopt;
    return MinisignPublicKey{packed->mid(kAlgorithmLength, kKeyIdLength),
                             packed->mid(kAlgorithmLength + kKeyIdLength)};
}

std::optional<QString> minisignFailure(const MinisignPublicKey &publicKey,
                                       const QByteArray &signature,
                                       const QByteArray &data)
{
    if (!sodiumReady())
        return QStringLiteral("the signature library could not start");
    const QList<QByteArray> lines = fileLines(signature);
    if (lines.size() < 4 || !lines.at(0).startsWith(kUntrustedPrefix)
        || !lines.at(2).startsWith(kTrustedPrefix))
        return QStringLiteral("the signature is not in the minisign format");
    const std::optional<QByteArray> packed = strictBase64(lines.at(1));
    const std::optional<QByteArray> global = strictBase64(lines.at(3));
    // The packed signature must be 2 + 8 + 64 = 74 bytes, and the global signature on the fourth
    // line must be exactly 64.
    if (!packed || packed->size() != kAlgorithmLength + kKeyIdLength + kSignatureLength || !global
        || global->size() != kSignatureLength)
        return QStringLiteral("the signature is not in the minisign format");

    const QByteArray algorithm = packed->left(kAlgorithmLength);
    const QByteArray keyId = packed->mid(kAlgorithmLength, kKeyIdLength);
    const QByteArray signatureBytes = packed->mid(kAlgorithmLength + kKeyIdLength);
    // A key id mismatch is reported before any cryptographic work is done.
    if (keyId != publicKey.keyId)
        return QStringLiteral("the package was signed with another key");
    QByteArray signedMessage;
    // "ED" signs the 64-byte hash of the data, while "Ed" signs the data itself.
    if (algorithm == "ED")
        signedMessage = blake2b512(data);
    else if (algorithm == "Ed")
        signedMessage = data;
    else
        return QStringLiteral("the signature algorithm is not known");
    if (!ed25519Verifies(signatureBytes, signedMessage, publicKey.key))
        return QStringLiteral("the signature does not match the package");
    // The global signature covers the signature bytes followed by the comment text after its
    // prefix. Changing one character of the comment therefore fails this check.
    const QByteArray trustedComment = lines.at(2).mid(kTrustedPrefix.size());
    if (!ed25519Verifies(*global, signatureBytes + trustedComment, publicKey.key))
        return QStringLiteral("the trusted comment does not match its signature");
    return std::nullopt;
}

} // namespace tamrik
