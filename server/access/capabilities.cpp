/*
 * Maps each role code to the capabilities it grants, in one static table that isRole and roleCan
 * consult; roleCodes keeps the display order separately.
 */
#include "server/access/capabilities.h"

#include <QHash>

#include <initializer_list>

namespace tamrik {

namespace {

using C = Capability;

const QHash<QString, QList<Capability>> &capabilityTable()
{
    // Built once on first use. admin is manager plus Company; viewer can see, report and audit but
    // not record.
    static const QHash<QString, QList<Capability>> table{
        {QStringLiteral("admin"),
         {C::Record,
          C::SeeAll,
          C::Reports,
          C::Money,
          C::CloseDay,
          C::Trade,
          C::Settings,
          C::Audit,
          C::Company}},
        {QStringLiteral("manager"),
         {C::Record,
          C::SeeAll,
          C::Reports,
          C::Money,
          C::CloseDay,
          C::Trade,
          C::Settings,
          C::Audit}},
        {QStringLiteral("supervisor"), {C::Record, C::SeeAll, C::CloseDay}},
        {QStringLiteral("staff"), {C::Record}},
        {QStringLiteral("viewer"), {C::SeeAll, C::Reports, C::Audit}},
    };
    return table;
}

} // namespace

const QStringList &roleCodes()
{
    // Lists the same five codes as the table, in choosing order; a new role must be added to both.
    static const QStringList codes{QStringLiteral("admin"),
                                   QStringLiteral("manager"),
                                   QStringLiteral("supervisor"),
                                   QStringLiteral("staff"),
                                   QStringLiteral("viewer")};
    return codes;
}

bool isRole(const QString &role)
{
    return capabilityTable().contains(role);
}

bool roleCan(const QString &role, Capability capability)
{
    // An unknown role gets an empty list from value(), so it can do nothing.
    return capabilityTable().value(role).contains(capability);
}

} // namespace tamrik
