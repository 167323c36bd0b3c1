#pragma once

#include "core/export/exportrows.h"
#include "core/lists/periodrange.h"
#include "customers/types.h"

#include <QList>
#include <QString>
#include <QStringView>

// The statement's pure pieces: the period in words, the gold it shows, the lines a payment
// reminder lists, the export and its file name, and the rule of the two linked date fields.
namespace tamrik {

// "All activity" with neither date; else the from date (or "Start") + " to " + the to date (or
// the day the statement was made), as dates.
QString periodInWords(const Statement &statement);

// A balance as the statement shows it: the amount without its sign and the direction words.
QString amountWithoutSign(qint64 balancePesewas);

struct SuppliedGold
{
    qint64 weightMg = 0;
    qint64 lots = 0; // lines of gold supplied
};
// The lines whose goldPesewas is above 0.
SuppliedGold suppliedGold(const QList<StatementLine> &lines);
// "2 lots · all activity": the lots and the period in words in lower case.
QString suppliedGoldNote(const Statement &statement);

// The last six lines with money paid, oldest first.
QList<StatementLine> reminderLines(const QList<StatementLine> &lines);
inline constexpr int kReminderLineCount = 6;

// "statement-gold-sons-ltd.csv": the name in lower case, every run of characters other than
// letters, digits and underscores one hyphen.
QString statementFileName(const QString &customerName);

// The header row, the opening balance row, then one row a line; balances signed.
ExportRows statementExportRows(const Statement &statement);

inline constexpr QStringView kStatementOfAccount = u"Statement of account";
inline constexpr QStringView kNoActivity = u"No activity in this period.";
inline constexpr QStringView kPrintStatementLabel = u"Print statement";
inline constexpr QStringView kPrintReminderLabel = u"Print reminder";
inline constexpr QStringView kBackToStatementLabel = u"Back to statement view";

} // namespace tamrik
