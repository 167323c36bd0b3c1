#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

#include "core/roles.h"

namespace tamrik {

struct NavigationEntry
{
    QString path;
    QString label;
    Access access;
    QChar letter; // the single-key shortcut; null when the entry has none
};

struct NavigationGroup
{
    QString label;
    QList<NavigationEntry> entries;
};

// Every screen of the sidebar, grouped and in display order.
const QList<NavigationGroup> &navigationTable();
// The table without the entries the role may not open, and without groups left empty.
QList<NavigationGroup> navigationFor(Role role);

// The access of the entry with exactly this path, else of the longest entry path that the path
// continues with "/" (so a detail path inherits its list's access), else none.
std::optional<Access> accessFor(const QString &path,
                                const QList<NavigationGroup> &table = navigationTable());
// What the route guard demands: accessFor, falling back to company for paths without an entry.
Access requiredAccess(const QString &path);

// Where a role starts: the overview with reports, buying gold with record, else the transactions.
QString landingPath(Role role);

} // namespace tamrik
