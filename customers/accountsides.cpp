/*
 * Supplies each account side's fixed texts, picks its rows, totals them, and builds its count note
 * and CSV rows. Creditors are parties with a positive balance, whom the company owes; debtors have
 * a negative one; a zero balance is on neither side. Totals and exported balances use absolute
 * values, so both sides show positive sums.
 */
#include "customers/accountsides.h"

#include "core/export/csv.h"
#include "customers/accountwords.h"
#include "trade/valuation.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace tamrik {

const SideTexts &sideTexts(AccountSide side)
{
    // Built on first use and returned by reference, so callers may keep the reference. The last
    // field names the opposite side.
    static const SideTexts creditors{
        u"/creditors"_s,
        u"Creditors"_s,
        u"Customers the company owes \u2014 gold supplied that has not been fully paid for"_s,
        u"The company owes"_s,
        u"For gold already supplied"_s,
        u" waiting to be paid"_s,
        u"We owe (GH\u20B5)"_s,
        u"We owe (GHS)"_s,
        u"Nothing is owed. Every customer has been paid in full for the gold they supplied."_s,
        u"creditors.csv"_s,
        AccountSide::Debtors};
    static const SideTexts debtors{
        u"/debtors"_s,
        u"Debtors"_s,
        u"Customers who owe the company \u2014 money taken against gold not yet supplied"_s,
        u"Customers owe"_s,
        u"Money taken against gold still to come"_s,
        u" with gold still to bring"_s,
        u"They owe (GH\u20B5)"_s,
        u"They owe (GHS)"_s,
        u"Nothing is owed. Nobody is holding the company's money."_s,
        u"debtors.csv"_s,
        AccountSide::Creditors};
    // Any side other than Creditors gets the debtors' texts.
    return side == AccountSide::Creditors ? creditors : debtors;
}

QList<UnsettledParty> sideRows(AccountSide side, const QList<UnsettledParty> &parties)
{
    QList<UnsettledParty> rows;
    for (const UnsettledParty &party : parties) {
        // Keeps the input order; a settled party matches neither test.
        if (side == AccountSide::Creditors ? party.balancePesewas > 0 : party.balancePesewas < 0)
            rows.append(party);
    }
    return rows;
}

qint64 sideTotal(const QList<UnsettledParty> &rows)
{
    qint64 total = 0;
    // Expects rows of one side; for example, balances of −5000 and −3000 pesewas total 8000.
    for (const UnsettledParty &party : rows)
        total += std::llabs(party.balancePesewas);
    return total;
}

QString sideCountNote(AccountSide side, qint64 count)
{
    // The side's ending is appended after the counted noun.
    return countWithNoun(count, u"customer") + sideTexts(side).countNoteEnding;
}

ExportRows sideExportRows(AccountSide side, const QList<UnsettledParty> &rows)
{
    // A header row comes first, then one row per party in order, with money written through
    // csvMoney under the GHS spelling of the currency.
    ExportRows exported{{u"Customer no."_s,
                         u"Name"_s,
                         u"Phone"_s,
                         u"Gold supplied (GHS)"_s,
                         u"Money paid (GHS)"_s,
                         sideTexts(side).balanceExportHeader}};
    for (const UnsettledParty &party : rows) {
        exported.append({formatReference(party.code),
                         party.name,
                         party.phone,
                         csvMoney(party.goldValuePesewas),
                         csvMoney(party.paidPesewas),
                         csvMoney(std::llabs(party.balancePesewas))});
    }
    return exported;
}

} // namespace tamrik
