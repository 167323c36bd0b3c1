#include "trade/tradereads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace tradereads {

Read<PurchasePage> recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner)
{
    const QJsonObject query{{u"page"_s, 1}, {u"pageSize"_s, 8}};
    return {cache.watch(
                QJsonArray{u"purchases"_s, query},
                [&api] {
                    return api.purchases().list({{u"page"_s, 1}, {u"pageSize"_s, 8}});
                },
                {},
                owner),
            &recordOf<PurchasePage>};
}

Read<Purchase> purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"purchases"_s, id},
                [&api, id] { return api.purchases().get(id); },
                {},
                owner),
            &recordOf<Purchase>};
}

Read<QList<ReceiptSend>>
receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"purchases"_s, id, u"sends"_s},
                [&api, id] { return api.purchases().receiptSends(id); },
                {},
                owner),
            &recordsOf<ReceiptSend>};
}

} // namespace tradereads

QImage logoImageOf(const CompanyLogo &logo)
{
    const QString &dataUrl = logo.dataUrl;
    const qsizetype comma = dataUrl.indexOf(u',');
    if (!dataUrl.startsWith("data:image/"_L1) || comma < 0
        || !dataUrl.left(comma).endsWith(";base64"_L1)) {
        return {};
    }
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

} // namespace tamrik
