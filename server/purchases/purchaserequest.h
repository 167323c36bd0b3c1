#pragma once

#include "trade/valuation.h"

#include <QString>

#include <optional>

namespace tamrik::server {

class Database;
class JsonBody;

// A purchase body that passed every rule, priced by the same valuation as the counter's screen.
struct PurchaseDraft
{
    qint64 partyId = 0;
    QString date;
    bool refined = true;
    qint64 topMg = 0;
    qint64 bottomMg = 0;
    qint64 weightMg = 0; // what goes into stock: the top reading for refined gold
    qint64 ratePesewas = 0;
    std::optional<qint64> settingsPricePesewas; // none while the settings hold no price
    std::optional<RefinedValuation> refinedValue;
    qint64 amountPesewas = 0;
    QString method;
    qint64 payNowPesewas = 0;
    QString notes;
};

// Rules of a purchase's fields, also for restored purchases: the message, or nothing.
std::optional<QString> checkPurchaseForm(const QString &form); // "refined" or "unrefined"
std::optional<QString> checkPurchaseNotes(const QString &trimmed);

// Reads and checks POST /purchases for the caller's company; refuses with the field messages of
// every rule that fails.
PurchaseDraft readPurchase(JsonBody &body, Database &db, qint64 companyId, qint64 nowMs);

} // namespace tamrik::server
