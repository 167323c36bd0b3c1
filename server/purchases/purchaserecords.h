#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;
struct PurchaseDraft;

// Which purchases a read may see: the company's, and for a role without see_all only the
// caller's own.
struct PurchaseScope
{
    qint64 companyId = 0;
    std::optional<qint64> ownerId;
};

// GET /purchases: search over the receipt number, the customer's name and number; the gold form;
// a date range; one customer; one recorder.
struct PurchaseFilter
{
    QString search;
    QString form; // "refined", "unrefined" or empty for both
    QString from;
    QString to;
    std::optional<qint64> partyId;
    std::optional<qint64> userId;
};

// Over every purchase the filter matches, voided ones left out.
struct PurchaseTotals
{
    qint64 count = 0;
    qint64 refinedCount = 0;
    qint64 topMg = 0;
    qint64 bottomMg = 0;
    qint64 weightMg = 0;
    qint64 amountPesewas = 0;

    QJsonObject toJson() const;
};

struct PurchasePage
{
    QList<QJsonObject> items;
    qint64 total = 0;
    PurchaseTotals totals;
};

// The full purchase record the receipt reads, or nothing when it is outside the scope.
bool purchaseReferenceTaken(Database &db, qint64 companyId, const QString &reference);
// The new purchase's id; what it paid and the customer's balance after it follow.
qint64 insertPurchase(Database &db,
                      qint64 companyId,
                      qint64 createdBy,
                      qint64 createdAt,
                      const PurchaseDraft &draft,
                      const QString &reference);
void setPurchasePaymentGroup(Database &db, qint64 id, const QString &group);
void setPurchaseCustomerBalance(Database &db, qint64 id, qint64 balancePesewas);
// The ledger group of what was paid at the counter; empty when nothing was.
QString purchasePaymentGroup(Database &db, qint64 id);
void markPurchaseVoided(Database &db, qint64 id, qint64 at, const QString &reason, qint64 by);

std::optional<QJsonObject> findPurchase(Database &db, const PurchaseScope &scope, qint64 id);
PurchasePage listPurchases(Database &db,
                           const PurchaseScope &scope,
                           const PurchaseFilter &filter,
                           qint64 limit,
                           qint64 offset);

} // namespace tamrik::server
