/*
 * Turns a loaded Statement into the plain texts and rows the statement page shows, prints and
 * exports: the period label, the gold tally and its note, the lines a reminder lists, the CSV file
 * name and the export rows. Each function reads only its arguments, and suppliedGoldNote builds on
 * suppliedGold and periodInWords.
 */
#include "customers/statementtexts.h"

#include "core/export/csv.h"
#include "core/formats.h"
#include "customers/accountwords.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tamrik {

QString periodInWords(const Statement &statement)
{
    // Both ends empty means the whole history; with one open end, an empty from reads "Start" and
    // an empty to falls back to generatedOn.
    if (statement.from.isEmpty() && statement.to.isEmpty())
        return u"All activity"_s;
    const QString from = statement.from.isEmpty() ? u"Start"_s : formatDate(statement.from);
    const QString to = formatDate(statement.to.isEmpty() ? statement.generatedOn : statement.to);
    return from + u" to "_s + to;
}

QString amountWithoutSign(qint64 balancePesewas)
{
    return formatAmount(balancePesewas < 0 ? -balancePesewas : balancePesewas);
}

SuppliedGold suppliedGold(const QList<StatementLine> &lines)
{
    SuppliedGold gold;
    for (const StatementLine &line : lines) {
        // Only lines with gold value above zero count, so money-paid lines add nothing; a gold
        // line without a weight still counts as a lot but adds 0 mg.
        if (line.goldPesewas <= 0)
            continue;
        gold.weightMg += line.weightMg.value_or(0);
        ++gold.lots;
    }
    return gold;
}

QString suppliedGoldNote(const Statement &statement)
{
    return countWithNoun(suppliedGold(statement.lines).lots, u"lot") + u" \u00B7 "_s
           + periodInWords(statement).toLower();
}

QList<StatementLine> reminderLines(const QList<StatementLine> &lines)
{
    QList<StatementLine> paid;
    for (const StatementLine &line : lines) {
        if (line.paidPesewas > 0)
            paid.append(line);
    }
    // With 9 paid lines the copy starts at index 3 and keeps the last six; with 4 the start clamps
    // to 0 and all four stay, in their given order.
    return paid.mid(std::max<qsizetype>(0, paid.size() - kReminderLineCount));
}

QString statementFileName(const QString &customerName)
{
    // Static, so the pattern compiles once; the Unicode classes keep letters and digits of any
    // script.
    static const QRegularExpression others(u"[^\\p{L}\\p{N}_]+"_s);
    // "Gold & Sons Ltd." gives "statement-gold-sons-ltd-.csv": each run of other characters, the
    // final dot included, becomes one hyphen.
    return u"statement-"_s + customerName.toLower().replace(others, u"-"_s) + u".csv"_s;
}

ExportRows statementExportRows(const Statement &statement)
{
    const auto amount = [](qint64 pesewas) -> ExportCell {
        // A zero amount exports as an empty cell, so a gold line leaves the paid column blank and
        // a payment line leaves the gold column blank; balances are always written, even at zero.
        if (pesewas == 0)
            return QString();
        return csvMoney(pesewas);
    };
    ExportRows rows{{u"Date"_s,
                     u"Reference"_s,
                     u"Description"_s,
                     u"Gold supplied (GHS)"_s,
                     u"Money paid (GHS)"_s,
                     u"Balance (GHS)"_s},
                    {QString(),
                     QString(),
                     u"Opening balance"_s,
                     QString(),
                     QString(),
                     csvMoney(statement.openingBalancePesewas)}};
    for (const StatementLine &line : statement.lines) {
        rows.append({line.date,
                     line.reference,
                     line.description,
                     amount(line.goldPesewas),
                     amount(line.paidPesewas),
                     csvMoney(line.balancePesewas)});
    }
    return rows;
}

} // namespace tamrik
