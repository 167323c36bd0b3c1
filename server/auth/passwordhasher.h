#pragma once

#include <QString>

namespace tamrik::server {

// Argon2id through libsodium's crypto_pwhash_str. The cost is the interactive one; tests may
// choose the library's minimum so that hundreds of sign-ins stay quick.
class PasswordHasher
{
public:
    enum class Cost { Interactive, Minimum };

    explicit PasswordHasher(Cost cost = Cost::Interactive);

    QString hash(const QString &password) const;
    bool verify(const QString &storedHash, const QString &password) const;
    // Spends the time of one verification, so an unknown account answers as slowly as a known one.
    void verifyNothing(const QString &password) const;

private:
    unsigned long long m_opsLimit;
    size_t m_memLimit;
    QString m_decoyHash;
};

} // namespace tamrik::server
