/*
 * Unit tests for the expense helpers that need no server: the list and export query builders, the
 * paid-from and void-confirmation texts, the export row builder, the draft form's validation and
 * the JSON round trip of the expense wire types. Each test builds an Expense or ExpenseFilters
 * value, passes it through one helper and compares the result with literal expected text. A fixed
 * "today" is handed to the query builders so the from/to range in the expected query strings never
 * moves. The wire-message test uses the shared addMessageColumns/addMessage/checkMessage support
 * as a data-function and test-function pair.
 */
#include "core/export/exportrows.h"
#include "money/expenseexport.h"
#include "money/expenseform.h"
#include "money/expenselist.h"
#include "money/expensetypes.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one fully filled fixture expense where only the paid-from source and the voided state
// vary, so the texts that depend on those two fields can be compared case by case. Its 1234567
// pesewas appear as 12,345.67 in the void sentence and as 12345.67 in the export.
Expense expense(const QString &paidFrom, bool voided)
{
    Expense e;
    e.id = 9;
    e.reference = u"EX-4K2P"_s;
    e.date = u"2026-03-04"_s;
    e.category = u"assay"_s;
    e.description = u"Assay, two bars"_s;
    // The payee begins with an equals sign, and exportRows expects that cell back exactly as
    // given.
    e.payee = u"=Gold Lab"_s;
    e.method = u"mobile_money"_s;
    e.paidFrom = paidFrom;
    e.amountPesewas = 1234567;
    e.createdByName = u"Kojo Antwi"_s;
    // voidedAt stays empty for an unvoided expense; the export's Status column reads "void" when
    // it is set and "paid" when it is not.
    if (voided)
        e.voidedAt = u"2026-03-05T10:00:00Z"_s;
    return e;
}

// Turns an export row into the display text of each cell through cellText, so a whole row can be
// compared with one QStringList.
QStringList texts(const ExportRow &row)
{
    QStringList out;
    for (const ExportCell &cell : row)
        out << cellText(cell);
    return out;
}

} // namespace

// Each slot ending in _data fills a table of named rows, and QTest runs the slot of the same name
// without the suffix once per row, reading the columns with QFETCH.
class TestExpenseList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listQuery_data();
    void listQuery();
    void exportQueryHasNoPage();
    void paidFromAndVoidTexts_data();
    void paidFromAndVoidTexts();
    void exportRows();
    void formRules_data();
    void formRules();
    void wireMessages_data();
    void wireMessages();
};

// createdBy uses 0 for "no recorded-by filter"; listQuery turns it into std::nullopt.
void TestExpenseList::listQuery_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("period");
    QTest::addColumn<qint64>("createdBy");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("address");

    // With today fixed in listQuery, "month" expands to from = the first of that month and to =
    // today; the list always asks for pageSize 25.
    QTest::addRow("this month, nothing else")
        << QString() << u"month"_s << qint64(0) << QString() << 1
        << u"?from=2026-03-01&to=2026-03-18&page=1&pageSize=25"_s;
    // The "all" period adds no from or to, leaving only page and pageSize.
    QTest::addRow("all dates leave the range out")
        << QString() << u"all"_s << qint64(0) << QString() << 3 << u"?page=3&pageSize=25"_s;
    // Pins the parameter order search, category, createdById, from, to, page, pageSize, and shows
    // that the search text is trimmed; "today" sets from and to to the same day.
    QTest::addRow("every filter in order")
        << u" diesel "_s << u"today"_s << qint64(4) << u"fuel"_s << 1
        << u"?search=diesel&category=fuel&createdById=4&from=2026-03-18&to=2026-03-18&page=1"
           u"&pageSize=25"_s;
}

void TestExpenseList::listQuery()
{
    QFETCH(QString, search);
    QFETCH(QString, period);
    QFETCH(qint64, createdBy);
    QFETCH(QString, category);
    QFETCH(int, page);
    QFETCH(QString, address);
    // Any non-zero createdBy is wrapped in the optional, and zero leaves the recorded-by filter
    // out of the query.
    const ExpenseFilters filters{
        search, period, createdBy ? std::optional<qint64>(createdBy) : std::nullopt, category};
    QCOMPARE(queryString(expenseListQuery(filters, u"2026-03-18"_s, page)), address);
}

void TestExpenseList::exportQueryHasNoPage()
{
    // The export query drops page and asks for pageSize 100000, so one request can return every
    // matching expense; the other parameters keep the list's order.
    const ExpenseFilters filters{QString(), u"month"_s, std::nullopt, u"rent"_s};
    QCOMPARE(queryString(expenseExportQuery(filters, u"2026-03-18"_s)),
             u"?category=rent&from=2026-03-01&to=2026-03-18&pageSize=100000"_s);
}

// Each row pairs a paid-from code with the text expected in the paid-from column and in the void
// confirmation sentence.
void TestExpenseList::paidFromAndVoidTexts_data()
{
    QTest::addColumn<QString>("paidFrom");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("sentence");

    QTest::addRow("vault") << u"vault"_s << u"Vault"_s
                           << u"GH\u20B5 12,345.67 goes back to the vault. The expense stays on "
                              u"the list, marked void."_s;
    // For "staff", both texts name the recorder by appending "'s money" to createdByName.
    QTest::addRow("staff") << u"staff"_s << u"Kojo Antwi's money"_s
                           << u"GH\u20B5 12,345.67 goes back to Kojo Antwi's money. The expense "
                              u"stays on the list, marked void."_s;
}

void TestExpenseList::paidFromAndVoidTexts()
{
    QFETCH(QString, paidFrom);
    QFETCH(QString, column);
    QFETCH(QString, sentence);
    const Expense e = expense(paidFrom, false);
    QCOMPARE(paidFromText(e), column);
    QCOMPARE(voidExpenseDescription(e), sentence);
    QCOMPARE(voidExpenseTitle(e), u"Void Assay, two bars?"_s);
    // With the description cleared, the title falls back to generic wording instead of quoting an
    // empty description.
    Expense nameless = e;
    nameless.description.clear();
    QCOMPARE(voidExpenseTitle(nameless), u"Void this expense?"_s);
}

void TestExpenseList::exportRows()
{
    // A voided staff expense first and an unvoided vault expense second: the result is one header
    // row plus one row per expense in input order, so three rows.
    const ExportRows rows
        = expenseExportRows({expense(u"staff"_s, true), expense(u"vault"_s, false)});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(texts(rows.at(0)),
             QStringList({u"Date"_s,
                          u"Reference"_s,
                          u"Category"_s,
                          u"Details"_s,
                          u"Paid to"_s,
                          u"Paid from"_s,
                          u"Method"_s,
                          u"Amount"_s,
                          u"Recorded by"_s,
                          u"Status"_s}));
    // Paid-from and method keep their raw codes while the category is replaced by its label; the
    // amount has no thousands separator (1234567 pesewas becomes 12345.67).
    QCOMPARE(texts(rows.at(1)),
             QStringList({u"2026-03-04"_s,
                          u"EX-4K2P"_s,
                          u"Assay and testing"_s,
                          u"Assay, two bars"_s,
                          u"=Gold Lab"_s,
                          u"staff"_s,
                          u"mobile_money"_s,
                          u"12345.67"_s,
                          u"Kojo Antwi"_s,
                          u"void"_s}));
    // Only the cells that differ are checked for the vault row: column 5 holds the raw paid-from
    // code, and column 9 reads "paid" because voidedAt is empty.
    QCOMPARE(cellText(rows.at(2).at(5)), u"vault"_s);
    QCOMPARE(cellText(rows.at(2).at(9)), u"paid"_s);
}

// failing lists the keys validate reports, named by wire field (amountPesewas, not amount), in the
// order its keys() returns them.
void TestExpenseList::formRules_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("failing");

    // An untouched draft fails on description and amount only; an empty payee is allowed.
    QTest::addRow("fresh form") << QString() << QString() << QString()
                                << QStringList{u"amountPesewas"_s, u"description"_s};
    // "  Gas " trims to three characters and passes, so three is the shortest accepted
    // description.
    QTest::addRow("three characters after trimming")
        << u"  Gas "_s << QString() << u"1.00"_s << QStringList();
    // 120 characters plus surrounding spaces pass while 121 fail, so the payee limit is applied
    // after trimming.
    QTest::addRow("payee of 120 after trimming")
        << u"Rent"_s << (u" "_s + QString(120, u'p') + u" "_s) << u"5"_s << QStringList();
    QTest::addRow("payee of 121") << u"Rent"_s << QString(121, u'p') << u"5"_s
                                  << QStringList{u"payee"_s};
    // Three decimal places cannot become whole pesewas, so only amountPesewas fails.
    QTest::addRow("amount that does not parse")
        << u"Rent"_s << QString() << u"12.345"_s << QStringList{u"amountPesewas"_s};
}

void TestExpenseList::formRules()
{
    QFETCH(QString, description);
    QFETCH(QString, payee);
    QFETCH(QString, amount);
    QFETCH(QStringList, failing);
    // Each new draft defaults to category fuel and method cash, and gets a fresh non-empty
    // requestId, so two drafts made on the same day never share one.
    ExpenseDraft draft = newExpenseDraft(u"2026-03-18"_s);
    QCOMPARE(draft.category, u"fuel"_s);
    QCOMPARE(draft.method, u"cash"_s);
    QVERIFY(!draft.requestId.isEmpty());
    QVERIFY(draft.requestId != newExpenseDraft(u"2026-03-18"_s).requestId);
    draft.description = description;
    draft.payee = payee;
    draft.amount = amount;
    QCOMPARE(validate(draft).keys(), failing);
}

// Each addMessage row names a wire type and its JSON; a third argument, when given, is the JSON
// expected after the round trip instead of the input.
void TestExpenseList::wireMessages_data()
{
    addMessageColumns();
    addMessage<Expense>("expense",
                        R"({"id":9,"reference":"EX-1","date":"2026-03-04","category":"rent",)"
                        R"("description":"Rent","payee":null,"method":"bank","paidFrom":"vault",)"
                        R"("amountPesewas":150000,"createdByName":"Ama","voidedAt":null})");
    addMessage<Expense>("voided expense",
                        R"({"id":9,"reference":"EX-1","date":"2026-03-04","category":"rent",)"
                        R"("description":"Rent","payee":"Landlord","method":"bank",)"
                        R"("paidFrom":"staff","amountPesewas":150000,"createdByName":"Ama",)"
                        R"("voidedAt":"2026-03-05T10:00:00Z"})");
    addMessage<ExpensePage>("page",
                            R"({"items":[],"total":4,"page":2,"pageSize":25,"totalPesewas":900})");
    // Serialising the request trims the description and drops a payee that is only spaces, as the
    // expected second JSON shows.
    addMessage<ExpenseRequest>(
        "request without payee",
        R"({"date":"2026-03-04","category":"fuel","description":" Diesel ","payee":"  ",)"
        R"("amountPesewas":500,"method":"cash","requestId":"r-1"})",
        R"({"date":"2026-03-04","category":"fuel","description":"Diesel",)"
        R"("amountPesewas":500,"method":"cash","requestId":"r-1"})");
}

void TestExpenseList::wireMessages()
{
    // Runs once per data row, reading the current row set up by wireMessages_data.
    checkMessage();
}

// QTEST_MAIN supplies main(), and the .moc include is required because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestExpenseList)
#include "tst_expenselist.moc"
