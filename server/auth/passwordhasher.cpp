/*
 * Hashes and verifies passwords with Argon2id through libsodium. The cost limits are chosen once
 * in the constructor. A decoy hash made at construction gives verifyNothing a real hash to check
 * against.
 */
#include "server/auth/passwordhasher.h"

#include "server/store/storeerror.h"

#include <sodium.h>

namespace tamrik::server {

// Minimum cost applies to every value of Cost other than Interactive.
PasswordHasher::PasswordHasher(Cost cost)
    : m_opsLimit(cost == Cost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE
                                           : crypto_pwhash_OPSLIMIT_MIN)
    , m_memLimit(cost == Cost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE
                                           : crypto_pwhash_MEMLIMIT_MIN)
{
    // libsodium must be initialised before any hashing, including the decoy hash just below.
    if (sodium_init() < 0)
        throw StoreError("libsodium could not start");
    // The decoy is made with this hasher's own limits, so checking it costs the same as checking a
    // hash this hasher made.
    m_decoyHash = hash(QStringLiteral("decoy password that matches nothing"));
}

QString PasswordHasher::hash(const QString &password) const
{
    const QByteArray utf8 = password.toUtf8();
    // Holds the encoded hash, with its algorithm, limits and salt, as a NUL-terminated string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out,
                              utf8.constData(),
                              static_cast<unsigned long long>(utf8.size()),
                              m_opsLimit,
                              m_memLimit,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw StoreError("Out of memory while hashing a password");
    return QString::fromLatin1(out);
}

// The limits come from the stored string, so hashes made at another cost still verify. A wrong
// password or a malformed stored hash gives false.
bool PasswordHasher::verify(const QString &storedHash, const QString &password) const
{
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(
               stored.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
           == 0;
}

void PasswordHasher::verifyNothing(const QString &password) const
{
    // The result is ignored; only the time spent matters.
    verify(m_decoyHash, password);
}

} // namespace tamrik::server
