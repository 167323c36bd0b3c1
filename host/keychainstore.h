#pragma once

#include "host/credentialstore.h"

namespace tamrik {

// The operating system's credential store through QtKeychain: the Windows Credential Manager,
// or the Secret Service on Linux. Jobs run on the calling thread's event loop.
class KeychainStore final : public CredentialStore
{
public:
    // The longest value we accept, in UTF-16 code units; the Windows store's own limit, kept on
    // every platform so a session saved here would also fit there.
    static constexpr qsizetype kMaxValueLength = 1280;

    explicit KeychainStore(QString service);

    QFuture<std::optional<QString>> read(const QString &account) override;
    QFuture<void> write(const QString &account, const QString &value) override;
    QFuture<void> remove(const QString &account) override;

private:
    QString m_service;
};

} // namespace tamrik
