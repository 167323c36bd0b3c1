#include "trade/tradereads.h"

#include "core/api/apiclient.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace tradereads {

Query *settings(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return cache.watch(
        QJsonArray{u"settings"_s}, [&api] { return api.settings().get(); }, {}, owner);
}

Query *logo(ReadCache &cache, ApiClient &api, const QString &logoUpdatedAt, QObject *owner)
{
    ReadOptions options;
    options.enabled = !logoUpdatedAt.isEmpty();
    return cache.watch(
        QJsonArray{u"settings"_s, u"logo"_s, logoUpdatedAt},
        [&api] { return api.settings().logo(); },
        options,
        owner);
}

Query *partyOptions(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return cache.watch(
        QJsonArray{u"parties"_s, u"options"_s},
        [&api] { return api.parties().options(); },
        {},
        owner);
}

Query *recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner)
{
    const QJsonObject query{{u"page"_s, 1}, {u"pageSize"_s, 8}};
    return cache.watch(
        QJsonArray{u"purchases"_s, query},
        [&api] {
            return api.purchases().list({{u"page"_s, 1}, {u"pageSize"_s, 8}});
        },
        {},
        owner);
}

Query *purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return cache.watch(
        QJsonArray{u"purchases"_s, id}, [&api, id] { return api.purchases().get(id); }, {}, owner);
}

Query *receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return cache.watch(
        QJsonArray{u"purchases"_s, id, u"sends"_s},
        [&api, id] { return api.purchases().receiptSends(id); },
        {},
        owner);
}

} // namespace tradereads

std::optional<TradeSettings> settingsOf(const Query *query)
{
    if (!query->hasData())
        return std::nullopt;
    return TradeSettings::fromJson(query->data().toObject());
}

QList<PartyOption> partyOptionsOf(const Query *query)
{
    QList<PartyOption> options;
    const QJsonValue data = query->data();
    const QJsonArray items
        = data.isArray() ? data.toArray() : data.toObject().value("items"_L1).toArray();
    for (const QJsonValue &item : items)
        options.append(PartyOption::fromJson(item.toObject()));
    return options;
}

QList<ReceiptSend> receiptSendsOf(const Query *query)
{
    QList<ReceiptSend> sends;
    const QJsonValue data = query->data();
    const QJsonArray items
        = data.isArray() ? data.toArray() : data.toObject().value("items"_L1).toArray();
    for (const QJsonValue &item : items)
        sends.append(ReceiptSend::fromJson(item.toObject()));
    return sends;
}

QImage logoOf(const Query *query)
{
    if (!query || !query->hasData())
        return {};
    const QString dataUrl = query->data().toObject().value("dataUrl"_L1).toString();
    const qsizetype comma = dataUrl.indexOf(u',');
    if (!dataUrl.startsWith("data:image/"_L1) || comma < 0
        || !dataUrl.left(comma).endsWith(";base64"_L1)) {
        return {};
    }
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

} // namespace tamrik
