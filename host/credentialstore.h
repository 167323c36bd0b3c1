#pragma once

#include <QFuture>
#include <QString>

#include <optional>

namespace tamrik {

// A text kept by the operating system's credential store under the service com.tamrik.app and
// an account name. Failures surface as HostCommandError with the store's own description.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // The stored text, or nullopt when the account has no entry.
    virtual QFuture<std::optional<QString>> read(const QString &account) = 0;
    // Replaces any earlier value.
    virtual QFuture<void> write(const QString &account, const QString &value) = 0;
    // Removing an entry that does not exist succeeds.
    virtual QFuture<void> remove(const QString &account) = 0;
};

} // namespace tamrik
