/*
 * Holds the sidebar's single fixed table of screens and derives from it what a role sees, what a
 * path demands and where a role starts. navigationFor filters that table through Access::allows.
 * accessFor matches a path against it, first exactly and then by the longest entry path followed
 * by a slash. requiredAccess adds a fallback to company for paths the table lacks. landingPath
 * reads capabilities directly and not the table.
 */
#include "core/navigationaccess.h"

namespace tamrik {

// Built on the first call as a function-local static and returned by reference, so every caller
// shares the one table for the life of the program.
const QList<NavigationGroup> &navigationTable()
{
    using C = Capability;
    // Each entry's access is one capability, a braced list meaning any one of them, or
    // Access::holdsMoney(). An empty {} in place of the letter leaves the shortcut null.
    static const QList<NavigationGroup> table{
        {QStringLiteral("Operations"),
         {
             {QStringLiteral("/overview"), QStringLiteral("Overview"), C::Reports, u'o'},
             {QStringLiteral("/my-money"), QStringLiteral("My money"), Access::holdsMoney(), u'm'},
             {QStringLiteral("/sales"),
              QStringLiteral("Sales and Payments"),
              {C::Record, C::SeeAll},
              u's'},
             {QStringLiteral("/buy-gold"), QStringLiteral("Buy gold"), C::Record, {}},
             {QStringLiteral("/creditors"),
              QStringLiteral("Creditors"),
              {C::Reports, C::Record},
              u'r'},
             {QStringLiteral("/debtors"), QStringLiteral("Debtors"), {C::Reports, C::Record}, u'd'},
             {QStringLiteral("/customers"),
              QStringLiteral("Customers"),
              {C::Record, C::SeeAll},
              u'c'},
             {QStringLiteral("/aggregators"), QStringLiteral("Aggregators"), C::SeeAll, {}},
             {QStringLiteral("/inventory"), QStringLiteral("Gold inventory"), C::SeeAll, u'i'},
             {QStringLiteral("/transactions"),
              QStringLiteral("Transactions"),
              {C::Record, C::SeeAll},
              u't'},
             {QStringLiteral("/expenses"),
              QStringLiteral("Expenses"),
              {C::Record, C::SeeAll},
              u'e'},
             {QStringLiteral("/day-end"), QStringLiteral("Day end"), {C::Record, C::SeeAll}, {}},
             {QStringLiteral("/cash-vault"), QStringLiteral("Cash vault"), C::SeeAll, {}},
             {QStringLiteral("/staff"), QStringLiteral("Staff"), C::Company, {}},
         }},
        {QStringLiteral("Reports"),
         {
             {QStringLiteral("/cash-movement"), QStringLiteral("Cash movement"), C::Reports, {}},
             {QStringLiteral("/financial-report"),
              QStringLiteral("Financial report"),
              C::Reports,
              {}},
         }},
        {QStringLiteral("Admin"),
         {
             {QStringLiteral("/activity-log"), QStringLiteral("Activity log"), C::Audit, {}},
             {QStringLiteral("/backup"), QStringLiteral("Backup"), C::Company, {}},
             {QStringLiteral("/settings"), QStringLiteral("Settings"), C::Settings, {}},
         }},
    };
    return table;
}

QList<NavigationGroup> navigationFor(Role role)
{
    QList<NavigationGroup> groups;
    for (const NavigationGroup &group : navigationTable()) {
        // Keeps the group's label but starts with no entries, so only the allowed ones are copied
        // in, still in table order.
        NavigationGroup allowed{group.label, {}};
        for (const NavigationEntry &entry : group.entries) {
            if (entry.access.allows(role))
                allowed.entries.append(entry);
        }
        // A group whose entries are all refused is dropped. For example, staff lacks reports,
        // audit, company and settings, so it gets neither the Reports group nor the Admin group.
        if (!allowed.entries.isEmpty())
            groups.append(allowed);
    }
    return groups;
}

std::optional<Access> accessFor(const QString &path, const QList<NavigationGroup> &table)
{
    // Longest prefix match seen so far. It points into table, which is a reference parameter and
    // so outlives the loop.
    const NavigationEntry *best = nullptr;
    for (const NavigationGroup &group : table) {
        for (const NavigationEntry &entry : group.entries) {
            // An exact match returns at once, even if a matching prefix entry was seen earlier.
            if (entry.path == path)
                return entry.access;
            // The slash check makes "/sales" cover "/sales/42" but not "/salesman". The size check
            // first keeps at() inside the path.
            const bool under = path.size() > entry.path.size() && path.startsWith(entry.path)
                               && path.at(entry.path.size()) == u'/';
            // Only a strictly longer prefix replaces the current best, so on a tie the entry found
            // first is kept.
            if (under && (best == nullptr || entry.path.size() > best->path.size()))
                best = &entry;
        }
    }
    if (best == nullptr)
        return std::nullopt;
    return best->access;
}

Access requiredAccess(const QString &path)
{
    // A path that neither matches nor extends any entry demands company. For example, "/" has no
    // entry, and none of the table's paths is a prefix of it.
    return accessFor(path).value_or(Capability::Company);
}

QString landingPath(Role role)
{
    // Checked in this order: admin, manager and viewer hold reports and land on the overview;
    // supervisor and staff record without reports and land on buying gold.
    if (can(role, Capability::Reports))
        return QStringLiteral("/overview");
    if (can(role, Capability::Record))
        return QStringLiteral("/buy-gold");
    return QStringLiteral("/transactions");
}

} // namespace tamrik
