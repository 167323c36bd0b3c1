#pragma once

#include "server/access/capabilities.h"

#include <QList>
#include <QString>

namespace tamrik {

// Who may call an endpoint: anyone, any signed-in user, or holders of one of the capabilities.
class Access
{
public:
    static Access open();
    static Access signedIn();
    static Access anyOf(std::initializer_list<Capability> capabilities);

    bool needsSignIn() const { return m_kind != Kind::Open; }
    bool allows(const QString &role) const;

private:
    enum class Kind { Open, SignedIn, Capable };
    Access(Kind kind, QList<Capability> capabilities);

    Kind m_kind;
    QList<Capability> m_capabilities;
};

} // namespace tamrik
