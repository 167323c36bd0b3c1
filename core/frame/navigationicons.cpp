/*
 * Maps navigation paths to icon names and keeps a process-wide cache of drawn icons. The cache is
 * keyed by icon name and colour, so each icon and colour pair is drawn only once.
 */
#include "core/frame/navigationicons.h"

#include <QHash>

#include "core/ui/icon.h"
#include "core/ui/theme.h"

namespace tamrik {

QString navigationIconName(const QString &path)
{
    static const QHash<QString, QString> kIcons{
        {QStringLiteral("/overview"), QStringLiteral("home")},
        {QStringLiteral("/my-money"), QStringLiteral("wallet")},
        {QStringLiteral("/sales"), QStringLiteral("receipt")},
        {QStringLiteral("/buy-gold"), QStringLiteral("gold")},
        {QStringLiteral("/creditors"), QStringLiteral("arrow-up-right")},
        {QStringLiteral("/debtors"), QStringLiteral("arrow-down-left")},
        {QStringLiteral("/customers"), QStringLiteral("users")},
        {QStringLiteral("/aggregators"), QStringLiteral("truck")},
        {QStringLiteral("/inventory"), QStringLiteral("scale")},
        {QStringLiteral("/transactions"), QStringLiteral("sheet")},
        {QStringLiteral("/expenses"), QStringLiteral("coins")},
        {QStringLiteral("/day-end"), QStringLiteral("calendar")},
        {QStringLiteral("/cash-vault"), QStringLiteral("vault")},
        {QStringLiteral("/staff"), QStringLiteral("user")},
        {QStringLiteral("/cash-movement"), QStringLiteral("chart")},
        {QStringLiteral("/financial-report"), QStringLiteral("file-text")},
        {QStringLiteral("/activity-log"), QStringLiteral("activity")},
        {QStringLiteral("/backup"), QStringLiteral("download")},
        {QStringLiteral("/settings"), QStringLiteral("settings")},
    };
    // A path missing from the table falls back to the "info" icon rather than giving an empty
    // name.
    return kIcons.value(path, QStringLiteral("info"));
}

QIcon frameIcon(const QString &name, const QColor &color)
{
    // The cache is static and nothing here removes entries from it, so it grows by one entry for
    // each distinct name and colour asked for.
    static QHash<QString, QIcon> drawn;
    const QString key = QStringLiteral("%1/%2").arg(name, color.name());
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    // Each icon is built at the navigation icon extent by iconAtEverySize.
    const QIcon shown = iconAtEverySize(name, color, int(Extent::IconNav));
    drawn.insert(key, shown);
    return shown;
}

} // namespace tamrik
