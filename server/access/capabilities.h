#pragma once

#include <QString>
#include <QStringList>

namespace tamrik {

// The rights a role grants; the server checks these, never the role itself.
enum class Capability { Record, SeeAll, Reports, Money, CloseDay, Trade, Settings, Audit, Company };

// Role codes in the order they are listed for choosing.
const QStringList &roleCodes();
bool isRole(const QString &role);
bool roleCan(const QString &role, Capability capability);

} // namespace tamrik
