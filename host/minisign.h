#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tamrik {

// An Ed25519 public key in the minisign format.
struct MinisignPublicKey
{
    QByteArray keyId; // 8 bytes
    QByteArray key;   // 32 bytes

    // The key file (a comment line, then the key line), or the Base64 text of that file.
    static std::optional<MinisignPublicKey> parse(const QString &text);
};

// Checks a minisign signature of data: the signature itself, prehashed ("ED", BLAKE2b-512 of the
// data) or not ("Ed"), by the key of its key id, and the global signature that binds the trusted
// comment to it. signature is the signature file, or the Base64 text of that file. Returns why it
// fails, or nothing when it verifies.
std::optional<QString> minisignFailure(const MinisignPublicKey &publicKey,
                                       const QByteArray &signature,
                                       const QByteArray &data);

} // namespace tamrik
