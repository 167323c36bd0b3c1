/*
 * Table-driven checks of the customer statement texts: how a period reads in words, the CSV file
 * name, the reminder's window of payments, the supplied-gold summary, the export rows with an
 * opening balance, and how a typed date is held inside a date range. Statement lines come from the
 * two helpers below, which fill a StatementLine in aggregate order with fixed dates and a
 * reference made by putting P or M before the key. Each test builds its input in memory and
 * compares one function's result, so no state passes between tests or rows.
 */
#include "core/export/csv.h"
#include "customers/statementtexts.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Builds a gold-supplied line with the amount in the first money slot, zero money paid, and the
// weight in milligrams last; the export test shows key a becoming date 2026-02-01 and reference
// Pa.
StatementLine gold(const QString &key, qint64 pesewas, qint64 weightMg, qint64 balance)
{
    return {key, u"2026-02-01"_s, u"P"_s + key, u"Gold supplied"_s, pesewas, 0, balance, weightMg};
}

// Builds a payment line with zero gold amount, the sum in the money-paid slot and an empty weight;
// the supplied-gold test expects such lines to add nothing to either the weight or the lot count.
StatementLine paid(const QString &key, qint64 pesewas, qint64 balance)
{
    return {key, u"2026-02-02"_s, u"M"_s + key, u"Paid to customer"_s, 0, pesewas, balance, {}};
}

} // namespace

class TestStatementTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodInWords_data();
    void periodInWords();
    void fileName_data();
    void fileName();
    void reminderTakesTheLatestSixPayments_data();
    void reminderTakesTheLatestSixPayments();
    void suppliedGoldCountsOnlyGoldLines();
    void exportStartsWithTheOpeningBalance();
    void typedDatesNeverCross_data();
    void typedDatesNeverCross();
};

void TestStatementTexts::periodInWords_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("words");
    // With no dates at all the period is a fixed phrase, not an empty string.
    QTest::addRow("neither") << QString() << QString() << u"All activity"_s;
    QTest::addRow("both") << u"2026-02-01"_s << u"2026-02-28"_s << u"1 Feb 2026 to 28 Feb 2026"_s;
    QTest::addRow("open start") << QString() << u"2026-02-28"_s << u"Start to 28 Feb 2026"_s;
    // With no end date the period runs to the day the statement was made, so the generatedOn of
    // 2026-03-16 shows as 16 Mar 2026.
    QTest::addRow("open end: made on")
        << u"2026-02-01"_s << QString() << u"1 Feb 2026 to 16 Mar 2026"_s;
}

void TestStatementTexts::periodInWords()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, words);
    Statement statement;
    statement.from = from;
    statement.to = to;
    // Every row sets this date, but only the open-end row's expected text shows it.
    statement.generatedOn = u"2026-03-16"_s;
    QCOMPARE(tamrik::periodInWords(statement), words);
}

void TestStatementTexts::fileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    // Names are lower-cased and each run of other characters becomes one hyphen: ' & ' collapses
    // to a single hyphen, underscores stay, and the final dot of 'Kofi A.' leaves a hyphen just
    // before the extension.
    QTest::addRow("ampersand and spaces")
        << u"Gold & Sons Ltd"_s << u"statement-gold-sons-ltd.csv"_s;
    QTest::addRow("underscore kept") << u"Ama_Serwaa"_s << u"statement-ama_serwaa.csv"_s;
    QTest::addRow("trailing dot") << u"Kofi A."_s << u"statement-kofi-a-.csv"_s;
}

void TestStatementTexts::fileName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(statementFileName(name), file);
}

void TestStatementTexts::reminderTakesTheLatestSixPayments_data()
{
    QTest::addColumn<int>("payments");
    QTest::addColumn<QStringList>("keys");
    // Two and six payments are shown whole; with eight only m3 to m8 remain, still in the order
    // they were added.
    QTest::addRow("two") << 2 << QStringList{u"m1"_s, u"m2"_s};
    QTest::addRow("six") << 6 << QStringList{u"m1"_s, u"m2"_s, u"m3"_s, u"m4"_s, u"m5"_s, u"m6"_s};
    QTest::addRow("eight: the latest six, oldest first")
        << 8 << QStringList{u"m3"_s, u"m4"_s, u"m5"_s, u"m6"_s, u"m7"_s, u"m8"_s};
}

void TestStatementTexts::reminderTakesTheLatestSixPayments()
{
    QFETCH(int, payments);
    QFETCH(QStringList, keys);
    QList<StatementLine> lines;
    // Payments and gold lines alternate, so the expected keys also show that gold lines never
    // reach the reminder.
    for (int i = 1; i <= payments; ++i) {
        lines.append(paid(u"m"_s + QString::number(i), 1000 * i, -1000 * i));
        lines.append(gold(u"g"_s + QString::number(i), 500, 1000, 0));
    }
    QStringList shown;
    for (const StatementLine &line : reminderLines(lines))
        shown << line.key;
    QCOMPARE(shown, keys);
}

void TestStatementTexts::suppliedGoldCountsOnlyGoldLines()
{
    Statement statement;
    // The two gold lines of 12500 mg and 2500 mg sum to 15000 mg in 2 lots; the payment between
    // them adds to neither.
    statement.lines = {gold(u"a"_s, 100000, 12500, 100000),
                       paid(u"b"_s, 50000, 50000),
                       gold(u"c"_s, 20000, 2500, 70000)};
    const SuppliedGold supplied = suppliedGold(statement.lines);
    QCOMPARE(supplied.weightMg, 15000);
    QCOMPARE(supplied.lots, 2);
    // With neither from nor to set, the note pairs the lot count with a lower-case all-activity
    // phrase joined by a middle dot.
    QCOMPARE(suppliedGoldNote(statement), u"2 lots \u00B7 all activity"_s);
}

void TestStatementTexts::exportStartsWithTheOpeningBalance()
{
    Statement statement;
    // Money is held in pesewas, so -25000 prints as -250.00 GHS; the opening row comes before
    // every line and fills only the description and balance cells.
    statement.openingBalancePesewas = -25000;
    statement.lines = {gold(u"a"_s, 100000, 12500, 75000), paid(u"b"_s, 80000, -5000)};
    // Rows are joined by CRLF with no line end after the last row, and each line's zero amount
    // shows as an empty cell rather than 0.00.
    QCOMPARE(toCsv(statementExportRows(statement)),
             u"Date,Reference,Description,Gold supplied (GHS),Money paid (GHS),Balance (GHS)\r\n"
             u",,Opening balance,,,-250.00\r\n"
             u"2026-02-01,Pa,Gold supplied,1000.00,,750.00\r\n"
             u"2026-02-02,Mb,Paid to customer,,800.00,-50.00"_s);
}

void TestStatementTexts::typedDatesNeverCross_data()
{
    QTest::addColumn<DateRange>("range");
    // The end is kept as an int in the data table and cast back to RangeEnd when the test calls
    // withTypedDate.
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<DateRange>("expected");
    const DateRange feb{u"2026-02-01"_s, u"2026-02-28"_s};
    QTest::addRow("from inside") << feb << int(RangeEnd::From) << u"2026-02-10"_s
                                 << DateRange{u"2026-02-10"_s, u"2026-02-28"_s};
    // A typed date past the other end is clamped to it instead of letting the range cross: a from
    // of 5 Mar against a to of 28 Feb becomes 28 Feb.
    QTest::addRow("from after to is held at to") << feb << int(RangeEnd::From) << u"2026-03-05"_s
                                                 << DateRange{u"2026-02-28"_s, u"2026-02-28"_s};
    QTest::addRow("to before from is held at from") << feb << int(RangeEnd::To) << u"2026-01-05"_s
                                                    << DateRange{u"2026-02-01"_s, u"2026-02-01"_s};
    // With no from date there is nothing to clamp against, so the to date is taken as typed.
    QTest::addRow("to with no from") << DateRange{} << int(RangeEnd::To) << u"2026-01-05"_s
                                     << DateRange{QString(), u"2026-01-05"_s};
}

void TestStatementTexts::typedDatesNeverCross()
{
    QFETCH(DateRange, range);
    QFETCH(int, end);
    QFETCH(QString, typed);
    QFETCH(DateRange, expected);
    QCOMPARE(withTypedDate(range, RangeEnd(end), typed), expected);
}

QTEST_APPLESS_MAIN(TestStatementTexts)
#include "tst_statementtexts.moc"
