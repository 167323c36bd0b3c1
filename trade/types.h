#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include "core/recordpage.h"

// The records the trade screens read from the company server and the purchase they send.
// Money is integer pesewas, weights integer milligrams; a field the answer leaves out or sends as
// null reads as empty (none, 0 or an empty text).
namespace tamrik {

// One purchase as GET /purchases/:id answers it; the purchase lists send a subset of its fields.
struct Purchase
{
    qint64 id = 0;
    QString reference;
    QString date;
    std::optional<qint64> partyId;
    QString partyName;
    QString partyCode;
    QString partyPhone;
    QString form; // "refined" or "unrefined"
    std::optional<qint64> topMg;
    std::optional<qint64> bottomMg;
    qint64 weightMg = 0; // what went into stock: the top reading for refined gold
    std::optional<double> density;
    std::optional<double> karat;
    std::optional<double> karatUsed;
    std::optional<double> priceFactor;
    std::optional<double> pounds;
    std::optional<int> stockKarat;
    qint64 goldBoardPricePesewas = 0; // the rate used
    // The settings rate when the lot was bought; none when no rate was set then.
    std::optional<qint64> settingsPricePesewas;
    qint64 amountPesewas = 0;
    qint64 paidPesewas = 0;
    QString method;
    // Above 0 the business owes the customer, below 0 the customer owes the business.
    qint64 customerBalancePesewas = 0;
    QString notes;
    QString createdByName;
    QString createdAt;
    QString voidedAt;
    QString voidReason;

    bool isRefined() const { return form != QLatin1String("unrefined"); }
    bool isVoided() const { return !voidedAt.isEmpty(); }

    static Purchase fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Purchase &, const Purchase &) = default;
};

// A page of GET /purchases.
using PurchasePage = RecordPage<Purchase>;

// The "totals" of GET /purchases: every purchase that matches, voided lots left out; the readings
// are summed over refined lots only.
struct PurchaseTotals
{
    qint64 count = 0;
    qint64 refinedCount = 0;
    qint64 topMg = 0;
    qint64 bottomMg = 0;
    qint64 weightMg = 0;
    qint64 amountPesewas = 0;

    static PurchaseTotals fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PurchaseTotals &, const PurchaseTotals &) = default;
};

// GET /purchases with its totals, as the purchases register reads it.
struct PurchaseRegisterPage
{
    PurchasePage purchases;
    PurchaseTotals totals;

    static PurchaseRegisterPage fromJson(const QJsonObject &json);
};

// What the business holds and owes, from GET /reports/overview.
struct Holdings
{
    qint64 stockWeightMg = 0;
    qint64 stockCostPesewas = 0;
    qint64 owedToThemPesewas = 0;
    qint64 owedToThemCount = 0;
    qint64 owedByThemPesewas = 0;
    qint64 owedByThemCount = 0;

    static Holdings fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Holdings &, const Holdings &) = default;
};

// One element of GET /purchases/:id/receipt-sends.
struct ReceiptSend
{
    QString channel; // "whatsapp", "sms" or "email"
    QString recipient;
    QString status; // "sent", "queued" while an e-mail waits for its next try, else a failure
    QString error;
    QString sentByName;
    QString sentAt;

    bool isSent() const { return status == QLatin1String("sent"); }
    bool isQueued() const { return status == QLatin1String("queued"); }

    static ReceiptSend fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ReceiptSend &, const ReceiptSend &) = default;
};

// The body of POST /purchases/:id/send-receipt; an empty recipient is left out, so the server
// uses the one on the customer's record.
struct SendReceiptRequest
{
    QString channel; // "whatsapp", "sms" or "email"
    QString to;

    static SendReceiptRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const SendReceiptRequest &, const SendReceiptRequest &) = default;
};

// The answer of POST /purchases/:id/send-receipt.
struct SendReceiptResult
{
    QString status;
    QString error;
    QString whatsappUrl;
    QString recipient;

    bool isFailed() const { return status == QLatin1String("failed"); }

    static SendReceiptResult fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const SendReceiptResult &, const SendReceiptResult &) = default;
};

// The body of POST /purchases: readings for refined gold, the weight for unrefined gold, and the
// rate only when this purchase has its own.
struct PurchaseRequest
{
    qint64 partyId = 0;
    QString date;
    bool refined = true;
    qint64 topMg = 0;
    qint64 bottomMg = 0;
    qint64 weightMg = 0;
    std::optional<qint64> goldBoardPricePesewas;
    QString method;
    qint64 payNowPesewas = 0;
    QString notes;
    QString requestId;

    static PurchaseRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PurchaseRequest &, const PurchaseRequest &) = default;
};

} // namespace tamrik
