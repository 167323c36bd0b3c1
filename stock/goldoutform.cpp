/*
 * Pure rules of the gold-out form: checking a draft against the fixed limits and the stock on
 * hand, building the request sent, working out the balance after, and the texts the dialog shows.
 * Nothing here holds state. On each call the dialog passes its current draft, the stock (absent
 * until read) and the company's weight unit.
 */
#include "stock/goldoutform.h"

#include <QStringList>

#include "core/fieldlimits.h"

using namespace Qt::StringLiterals;

namespace tamrik {

FieldErrors validate(const GoldOutDraft &draft, std::optional<qint64> stockMg, WeightUnit unit)
{
    FieldErrors errors;
    if (draft.date.trimmed().isEmpty())
        errors.insert(u"date"_s, u"Enter the date"_s);
    // An absent or non-positive weight stops the weight checks here, so the stock rule only runs
    // on a weight that is also within kLargestWeightMg. Each field gets at most one message from
    // this chain.
    if (!draft.weightMg || *draft.weightMg <= 0)
        errors.insert(u"weight"_s, u"Enter the weight"_s);
    else if (*draft.weightMg > kLargestWeightMg)
        errors.insert(u"weight"_s, tooHeavyMessage());
    else if (const QString above = weightAboveStock(draft, stockMg, unit); !above.isEmpty())
        errors.insert(u"weight"_s, above);
    if (!draft.totalPesewas || *draft.totalPesewas <= 0)
        errors.insert(u"amount"_s, u"Enter the amount"_s);
    else if (*draft.totalPesewas > kLargestAmountPesewas)
        errors.insert(u"amount"_s, tooLargeAmountMessage());
    if (draft.notes.trimmed().size() > kLongestNotes)
        errors.insert(u"notes"_s, u"Keep the notes under 2,000 characters"_s);
    return errors;
}

QString weightAboveStock(const GoldOutDraft &draft, std::optional<qint64> stockMg, WeightUnit unit)
{
    // Unknown stock or an empty weight gives no message, and a weight equal to the stock passes:
    // 12 500 mg against 12 500 mg on hand is allowed, 12 501 mg is not.
    if (!stockMg || !draft.weightMg || *draft.weightMg <= *stockMg)
        return {};
    return u"Only "_s + formatWeight(*stockMg, unit) + u" in stock"_s;
}

DeliveryRequest requestOf(qint64 aggregatorId, const GoldOutDraft &draft, const QString &requestId)
{
    // Missing numbers become 0 here; requestOf does no checking of its own, and validate is what
    // refuses those drafts.
    return {aggregatorId,
            draft.date,
            draft.weightMg.value_or(0),
            draft.totalPesewas.value_or(0),
            draft.notes.trimmed(),
            requestId};
}

qint64 balanceAfter(qint64 balancePesewas, const GoldOutDraft &draft)
{
    // An empty amount leaves the balance as it is: 50 000 pesewas with no amount gives 50 000, and
    // with 20 000 typed it gives 30 000.
    return balancePesewas - draft.totalPesewas.value_or(0);
}

QString inStockHint(qint64 stockMg, WeightUnit unit)
{
    return formatWeight(stockMg, unit) + u" in stock"_s;
}

QMap<QString, QString> goldOutServerRenames()
{
    return {{u"weightMg"_s, u"weight"_s}, {u"totalPesewas"_s, u"amount"_s}};
}

QString generalMessage(const QMap<QString, QString> &unplaced)
{
    return QStringList(unplaced.values()).join(u" \u00B7 "_s);
}

QString goldOutTitle(const QString &aggregatorName)
{
    return u"Gold to "_s + aggregatorName;
}

} // namespace tamrik
