#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// Which gold a take may come from: every batch, or only the batches of one karat (none for
// unrefined gold).
struct KaratScope
{
    bool allKarats = true;
    std::optional<int> karat;

    static KaratScope all() { return {}; }
    static KaratScope only(std::optional<int> karat) { return {false, karat}; }
};

struct NewBatch
{
    std::optional<qint64> purchaseId;
    std::optional<qint64> adjustmentId;
    QString receivedOn; // YYYY-MM-DD
    QString source;     // where it came from, in words
    std::optional<int> karat;
    qint64 weightMg = 0;
    qint64 costPesewas = 0; // what the whole batch cost
    qint64 createdAt = 0;
};

// Who took gold out of stock: a delivery or a count that found gold missing.
struct TakeOwner
{
    std::optional<qint64> deliveryId;
    std::optional<qint64> adjustmentId;
};

struct TakenGold
{
    qint64 weightMg = 0;
    qint64 costPesewas = 0;
    QString summary; // the batches it came from, in words
};

struct KaratHolding
{
    qint64 weightMg = 0;
    qint64 costPesewas = 0;
};

// The gold on hand, kept as batches with what they received, what is left and what they cost.
// What is left of a batch costs its share of the batch's cost, so the takes and what is left
// always add up to the batch's cost exactly. Writers call these inside their transaction after
// locking the company.
class StockBatches
{
public:
    explicit StockBatches(Database &db);

    qint64 add(qint64 companyId, const NewBatch &batch);
    KaratHolding onHand(qint64 companyId, const KaratScope &scope);
    // Takes weightMg from the oldest batches in scope first; the caller has checked that there
    // is enough.
    TakenGold
    takeOldest(qint64 companyId, qint64 weightMg, const KaratScope &scope, const TakeOwner &owner);
    // Puts the gold a delivery took back into the batches it came from.
    void restoreDelivery(qint64 companyId, qint64 deliveryId);
    // The purchase's batch leaves stock; false when some of its gold has already gone out.
    bool withdrawPurchase(qint64 companyId, qint64 purchaseId, qint64 at);

    // GET /stock/overview: totals, one row a karat, and the batches with gold left.
    QJsonObject overview(qint64 companyId);

private:
    Database &m_db;
};

// a × b ÷ c rounded to the nearest whole number, a half away from zero, without overflow.
qint64 mulDivRound(qint64 a, qint64 b, qint64 c);
// Pesewas per gram of gold that cost costPesewas for weightMg; 0 when there is no weight.
qint64 costPerGram(qint64 costPesewas, qint64 weightMg);

} // namespace tamrik::server
