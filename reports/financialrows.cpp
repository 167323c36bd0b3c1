/*
 * Turns the report's typed figures into display text used by both screen and paper. It produces
 * the period query, the period heading line, the four summary cards and the four report tables.
 * Amounts are integer pesewas formatted without a currency symbol; subtracted amounts are negated
 * before formatting so they read with a leading minus. Missing purchase totals or position fall
 * back to defaults or a dash, so tables can be built before every read has answered.
 */
#include "reports/financialrows.h"

#include "core/roles.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

const QString kDash = u"\u2014"_s;

QString amount(qint64 pesewas)
{
    return formatAmount(pesewas);
}

QString plural(qint64 count, const QString &word)
{
    // Only a count of exactly 1 takes the singular: 1 gives "1 lot", while 0 and 3 give "0 lots"
    // and "3 lots".
    return QString::number(count) + u' ' + word + (count == 1 ? QString() : u"s"_s);
}

std::optional<Tone> resultTone(qint64 pesewas)
{
    // Zero counts as a success tone; only a negative result is shown as danger.
    return pesewas < 0 ? Tone::Danger : Tone::Success;
}

QString asOfToday(const QString &today)
{
    return u"As of today, "_s + formatDate(today);
}

QString categoryLabel(const QString &code)
{
    // Falls back to the humanized code when the category has no known label.
    return labelOf(expenseCategoryLabels(), code).value_or(humanize(code));
}

} // namespace

QueryParams periodQuery(const DateRange &range)
{
    QueryParams params;
    // Each empty date is left out, so an empty range sends no dates and asks for all records.
    if (!range.from.isEmpty())
        params.set(u"from"_s, range.from);
    if (!range.to.isEmpty())
        params.set(u"to"_s, range.to);
    return params;
}

QString periodLine(const DateRange &range, const QString &today)
{
    // With both dates empty this gives "All records through" today. With only "to" set it gives
    // "The start to" that date. With only "from" set, the end is today.
    if (range.from.isEmpty() && range.to.isEmpty())
        return u"All records through "_s + formatDate(today);
    const QString from = range.from.isEmpty() ? u"The start"_s : formatDate(range.from);
    return from + u" to "_s + formatDate(range.to.isEmpty() ? today : range.to);
}

QString periodUnits()
{
    return u"Ghana cedis (GH\u20B5) \u00B7 weights in grams"_s;
}

QList<ReportCard> reportCards(const ProfitReport &profit,
                              const std::optional<PurchaseTotals> &purchases,
                              WeightUnit unit)
{
    // With totals of count 3 the note reads "3 lots · " and their formatted amount. Without totals
    // it reads "From customers" and the weight shows as 0.
    const QString purchasedNote = purchases ? plural(purchases->count, u"lot"_s) + u" \u00B7 "_s
                                                  + formatMoney(purchases->amountPesewas)
                                            : u"From customers"_s;
    return {
        {u"Gold purchased"_s,
         formatWeight(purchases ? purchases->weightMg : 0, unit),
         purchasedNote,
         std::nullopt},
        {u"Gold delivered"_s,
         formatWeight(profit.goldOutMg, unit),
         u"To aggregators \u00B7 "_s + formatMoney(profit.salesPesewas),
         std::nullopt},
        {u"Gross margin"_s,
         formatMoney(profit.grossProfitPesewas),
         u"Delivered, less what that gold cost"_s,
         resultTone(profit.grossProfitPesewas)},
        {u"Net profit"_s,
         formatMoney(profit.netProfitPesewas),
         profit.expensesPesewas != 0 ? u"After stock adjustments and expenses"_s
                                     : u"After stock count adjustments"_s,
         resultTone(profit.netProfitPesewas)},
    };
}

ReportTable profitAndLoss(const ProfitReport &profit)
{
    ReportTable table{
        u"Profit and loss"_s, u"For the period"_s, {QString(), u"GH\u20B5"_s, QString()}, true, {}};
    QList<ReportRow> &rows = table.rows;
    rows.append({u"Gold delivered to aggregators"_s,
                 {amount(profit.salesPesewas), u"The amounts recorded against it"_s}});
    // Cost of goods is negated so it prints as a subtraction; a cost of 50000 pesewas shows as
    // minus that amount.
    rows.append(
        {u"Less: cost of that gold"_s,
         {amount(-profit.costOfGoodsPesewas), u"What it cost coming in, oldest batch first"_s}});
    rows.append(
        {u"Gross margin"_s, {amount(profit.grossProfitPesewas), QString()}, RowEmphasis::Bold});
    rows.append({u"Stock count adjustments"_s,
                 {amount(profit.stockAdjustmentPesewas),
                  u"Gold found (+) or missing (\u2212) at counts"_s}});
    for (const ExpenseCategoryTotal &entry : profit.expensesByCategory) {
        rows.append({u"Less: "_s + categoryLabel(entry.category),
                     {amount(-entry.amountPesewas), plural(entry.count, u"expense"_s)},
                     RowEmphasis::Muted});
    }
    // With no categories a zero placeholder row stands in. With one category that row already is
    // the total, so a "Total expenses" row is added only for two or more.
    if (profit.expensesByCategory.isEmpty())
        rows.append({u"Less: expenses"_s, {amount(0), u"None recorded in the period"_s}});
    if (profit.expensesByCategory.size() >= 2)
        rows.append({u"Total expenses"_s, {amount(-profit.expensesPesewas), QString()}});
    rows.append({u"Net profit"_s, {amount(profit.netProfitPesewas), QString()}, RowEmphasis::Bold});
    return table;
}

ReportTable goldMovement(const ProfitReport &profit,
                         const std::optional<PurchaseTotals> &purchases,
                         const std::optional<FinancialPosition> &position,
                         WeightUnit unit)
{
    ReportTable table{u"Gold movement"_s,
                      u"For the period, except stock, which is today"_s,
                      {QString(), u"Lots"_s, u"Weight"_s, u"Value (GH\u20B5)"_s},
                      false,
                      {}};
    // Missing totals become a default PurchaseTotals, but only the lots cell shows the dash;
    // weight and value are formatted from the defaults.
    const PurchaseTotals bought = purchases.value_or(PurchaseTotals{});
    table.rows.append({u"Purchased from customers"_s,
                       {purchases ? formatCount(bought.count) : kDash,
                        formatWeight(bought.weightMg, unit),
                        amount(bought.amountPesewas)}});
    // The refined readings row appears only when at least one refined lot was counted.
    if (bought.refinedCount > 0) {
        table.rows.append({u"Refined readings: top "_s + gramsText(bought.topMg)
                               + u" \u00B7 bottom "_s + gramsText(bought.bottomMg),
                           {formatCount(bought.refinedCount), QString(), QString()},
                           RowEmphasis::Muted});
    }
    table.rows.append(
        {u"Delivered to aggregators"_s,
         {QString(), formatWeight(profit.goldOutMg, unit), amount(profit.salesPesewas)}});
    // A missing position becomes a default one, so the stock row shows zero weight and cost until
    // the overview loads.
    const FinancialPosition today = position.value_or(FinancialPosition{});
    table.rows.append(
        {u"In stock today, at cost"_s,
         {QString(), formatWeight(today.stockWeightMg, unit), amount(today.stockCostPesewas)},
         RowEmphasis::Bold});
    return table;
}

ReportTable moneyHeld(const MoneyBalances &balances, const QString &today)
{
    // The vault row folds the till balance into the vault figure; the total row shows
    // balances.total as given and is not summed here.
    return {u"Money held"_s,
            asOfToday(today),
            {QString(), u"GH\u20B5"_s, QString()},
            true,
            {{u"Vault"_s,
              {amount(balances.vault + balances.till),
               u"Money on hand, however it arrived (MoMo receipts included)"_s}},
             {u"Bank account"_s, {amount(balances.bank), QString()}},
             {u"MoMo wallet"_s, {amount(balances.mobileMoney), QString()}},
             {u"With staff"_s, {amount(balances.staff), u"Given to buy with, not yet returned"_s}},
             {u"Total"_s, {amount(balances.total), QString()}, RowEmphasis::Bold}}};
}

ReportTable whoOwesWhom(const FinancialPosition &position, const QString &today)
{
    return {
        u"Who owes whom"_s,
        asOfToday(today),
        {QString(), u"Accounts"_s, u"GH\u20B5"_s},
        false,
        {{u"Owed to customers \u2014 gold supplied, not yet paid for"_s,
          {formatCount(position.owedToCustomersCount), amount(position.owedToCustomersPesewas)}},
         {u"Owed by customers \u2014 money advanced against gold"_s,
          {formatCount(position.owedByCustomersCount), amount(position.owedByCustomersPesewas)}},
         {u"Money owed to aggregators \u2014 paid for gold not yet delivered"_s,
          {formatCount(position.owedToAggregatorsCount),
           amount(position.owedToAggregatorsPesewas)}},
         {u"Due from aggregators \u2014 gold taken, not yet paid for"_s,
          {formatCount(position.dueFromAggregatorsCount),
           amount(position.dueFromAggregatorsPesewas)}}}};
}

} // namespace tamrik
