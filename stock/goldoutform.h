#pragma once

#include "core/fielderrors.h"
#include "core/formats.h"
#include "stock/types.h"

#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

// The "Gold out" dialog as plain data and pure rules: what was typed, the rules against the
// stock on hand once it is known, the account before and after, and the body sent.
namespace tamrik {

// The dialog's fields, keyed in FieldErrors as "date", "weight", "amount" and "notes".
struct GoldOutDraft
{
    QString date; // yyyy-MM-dd
    std::optional<qint64> weightMg;
    std::optional<qint64> totalPesewas;
    QString notes;

    friend bool operator==(const GoldOutDraft &, const GoldOutDraft &) = default;
};

// Every rule of the dialog; a weight above the stock on hand (when known) is refused.
FieldErrors validate(const GoldOutDraft &draft, std::optional<qint64> stockMg, WeightUnit unit);
// The weight's own rule against the stock, which shows as soon as the weight is typed; empty
// when it holds.
QString weightAboveStock(const GoldOutDraft &draft, std::optional<qint64> stockMg, WeightUnit unit);

DeliveryRequest requestOf(qint64 aggregatorId, const GoldOutDraft &draft, const QString &requestId);

// The account once this delivery is on it: the balance less the amount typed.
qint64 balanceAfter(qint64 balancePesewas, const GoldOutDraft &draft);

// "12.50 g in stock".
QString inStockHint(qint64 stockMg, WeightUnit unit);
// "Gold to Obuasi Gold Traders".
QString goldOutTitle(const QString &aggregatorName);

// The server's field names renamed to the dialog's (weightMg → weight, totalPesewas → amount);
// "date" and "notes" keep their names, and messages for other names go to one general line.
QMap<QString, QString> goldOutServerRenames();
// The messages no field took, joined with " · ".
QString generalMessage(const QMap<QString, QString> &unplaced);

inline constexpr QStringView kGoldOutText
    = u"The gold leaves stock, oldest lot first, and the amount goes onto their account. Money "
      u"is recorded separately in the cash vault, whether it came before or comes later.";
inline constexpr QStringView kGoldOutLabel = u"Gold out";
inline constexpr QStringView kRecordGoldOutLabel = u"Record gold out";
inline constexpr QStringView kRecordingLabel = u"Recording\u2026";
inline constexpr QStringView kGoldRecordedNotice = u"Gold recorded as delivered";
inline constexpr QStringView kAccountNowLabel = u"Account now";
inline constexpr QStringView kAccountAfterLabel = u"Account after this";

} // namespace tamrik
