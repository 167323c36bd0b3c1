#include "core/frame/navigationicons.h"

#include <QHash>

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
    return kIcons.value(path, QStringLiteral("info"));
}

} // namespace tamrik
