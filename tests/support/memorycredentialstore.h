#pragma once

#include "host/credentialstore.h"

#include <QMap>

namespace tamrik::test {

// A credential store in memory that can be told to fail every call, as a locked or missing
// store does.
class MemoryCredentialStore final : public CredentialStore
{
public:
    QFuture<std::optional<QString>> read(const QString &account) override;
    QFuture<void> write(const QString &account, const QString &value) override;
    QFuture<void> remove(const QString &account) override;

    void setFailing(bool failing) { m_failing = failing; }
    std::optional<QString> value(const QString &account) const;
    void setValue(const QString &account, const QString &value) { m_values[account] = value; }

private:
    QMap<QString, QString> m_values;
    bool m_failing = false;
};

} // namespace tamrik::test
