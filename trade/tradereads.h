#pragma once

#include "trade/types.h"

#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

class QObject;

namespace tamrik {

class ApiClient;
class Query;
class ReadCache;

// The cached reads of the trade screens, each under its fixed key.
namespace tradereads {

// (settings)
Query *settings(ReadCache &cache, ApiClient &api, QObject *owner);
// (settings, logo, logoUpdatedAt); none while the settings carry no logo.
Query *logo(ReadCache &cache, ApiClient &api, const QString &logoUpdatedAt, QObject *owner);
// (parties, options)
Query *partyOptions(ReadCache &cache, ApiClient &api, QObject *owner);
// (purchases, {page 1, pageSize 8}): the latest purchases for "Recent purchases".
Query *recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner);
// (purchases, id)
Query *purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);
// (purchases, id, sends)
Query *receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);

} // namespace tradereads

// The answers of those reads as records; none (or empty) while there is no answer.
std::optional<TradeSettings> settingsOf(const Query *query);
QList<PartyOption> partyOptionsOf(const Query *query);
QList<ReceiptSend> receiptSendsOf(const Query *query);
// The image of a GET /settings/logo answer ({dataUrl}); null when it does not decode.
QImage logoOf(const Query *query);

} // namespace tamrik
