/*
 * Tests how the transaction-register filters become the query sent to the server, both for the
 * paged list and for the export, and how register rows become CSV cells. The list cases fix the
 * parameter order: search, from/to, kind, karat, createdById, includeUndone, sortBy, order, page,
 * pageSize. Optional parameters are left out when they are unset, blank or zero. The export query
 * keeps the same filters but always asks for page 1 with a page size of 100000. The last two tests
 * check a single data row's cells after the header, and then the whole CSV text.
 */
#include "core/api/querystring.h"
#include "core/export/csv.h"
#include "reports/transactionexport.h"
#include "reports/transactionfilters.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

// Registered so that filter sets and rows can be QTest data columns.
Q_DECLARE_METATYPE(tamrik::TransactionFilters)
Q_DECLARE_METATYPE(tamrik::RegisterRow)

class TestTransactionFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listQuery_data();
    void listQuery();
    void exportQueryAsksForTheWholeRegister();
    void exportRow_data();
    void exportRow();
    void exportHeaderAndFileForm();
};

namespace {

// A fixed "today", so the "today" period turns into the same known day for both from and to.
const QString kToday = u"2026-03-10"_s;

// Scans transactionOrders() for the option with this label and stores its index in filters.order.
// If no label matches, the default order stays. If several match, the last one wins.
TransactionFilters withOrder(const QString &label)
{
    TransactionFilters filters;
    for (int i = 0; i < transactionOrders().size(); ++i) {
        if (transactionOrders().at(i).label == label)
            filters.order = i;
    }
    return filters;
}

// A gold purchase with every column filled. The other export rows copy it and change a few fields.
// 123456789 pesewas shows that money is written without grouping, as 1234567.89.
RegisterRow purchaseRow()
{
    RegisterRow row;
    row.key = u"p-7"_s;
    row.kind = u"gold_purchase"_s;
    row.createdAt = u"2026-03-05T10:00:00.000Z"_s;
    row.reference = u"Z73KP3SRM"_s;
    row.counterparty = u"Abena Asante"_s;
    row.counterpartyKind = u"customer"_s;
    row.goldDirection = u"in"_s;
    row.weightMg = 12470;
    row.karat = 22;
    row.moneyDirection = u"out"_s;
    row.amountPesewas = 123456789;
    row.method = u"mobile_money"_s;
    row.createdByName = u"Kofi Mensah"_s;
    return row;
}

} // namespace

void TestTransactionFilters::listQuery_data()
{
    QTest::addColumn<TransactionFilters>("filters");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("query");

    // The defaults still send includeUndone=true, date descending, the page and a page size of 25.
    QTest::addRow("defaults send undone, order and paging")
        << TransactionFilters() << 1
        << u"?includeUndone=true&sortBy=date&order=desc&page=1&pageSize=25"_s;

    TransactionFilters searched;
    searched.search = u"  Abena "_s;
    // Surrounding spaces are trimmed from the search, and a search made only of spaces is left out
    // entirely.
    QTest::addRow("search trimmed") << searched << 3
                                    << u"?search=Abena&includeUndone=true&sortBy=date&order=desc"
                                       u"&page=3&pageSize=25"_s;

    TransactionFilters blank;
    blank.search = u"   "_s;
    QTest::addRow("blank search left out")
        << blank << 1 << u"?includeUndone=true&sortBy=date&order=desc&page=1&pageSize=25"_s;

    TransactionFilters today;
    today.period = u"today"_s;
    // A named period is sent as explicit from and to dates, both set to kToday for "today".
    QTest::addRow("period as dates")
        << today << 1
        << u"?from=2026-03-10&to=2026-03-10&includeUndone=true&sortBy=date&order=desc&page=1"
           u"&pageSize=25"_s;

    TransactionFilters narrowed;
    narrowed.kind = u"gold_delivery"_s;
    narrowed.karat = 22;
    narrowed.createdBy = 9;
    narrowed.includeUndone = false;
    // Turning undone rows off sends includeUndone=false rather than leaving the parameter out.
    QTest::addRow("kind, karat, person and undone hidden")
        << narrowed << 1
        << u"?kind=gold_delivery&karat=22&createdById=9&includeUndone=false&sortBy=date"
           u"&order=desc&page=1&pageSize=25"_s;

    TransactionFilters zeroKarat;
    zeroKarat.karat = 0;
    // Karat 0 is treated as no karat filter.
    QTest::addRow("karat 0 left out")
        << zeroKarat << 1 << u"?includeUndone=true&sortBy=date&order=desc&page=1&pageSize=25"_s;

    // The four order labels map to sortBy date or amount with order asc or desc.
    QTest::addRow("oldest first") << withOrder(u"Oldest first"_s) << 1
                                  << u"?includeUndone=true&sortBy=date&order=asc&page=1"
                                     u"&pageSize=25"_s;
    QTest::addRow("largest first") << withOrder(u"Largest first"_s) << 1
                                   << u"?includeUndone=true&sortBy=amount&order=desc&page=1"
                                      u"&pageSize=25"_s;
    QTest::addRow("smallest first") << withOrder(u"Smallest first"_s) << 1
                                    << u"?includeUndone=true&sortBy=amount&order=asc&page=1"
                                       u"&pageSize=25"_s;
}

void TestTransactionFilters::listQuery()
{
    QFETCH(TransactionFilters, filters);
    QFETCH(int, page);
    QFETCH(QString, query);
    // queryString renders the parameters with a leading "?", in the order the query builder added
    // them.
    QCOMPARE(queryString(transactionListQuery(filters, kToday, page)), query);
}

void TestTransactionFilters::exportQueryAsksForTheWholeRegister()
{
    // The export keeps the search, the undone choice and the order, but swaps in page 1 and a page
    // size of 100000 to fetch the whole filtered register in one read.
    TransactionFilters filters = withOrder(u"Smallest first"_s);
    filters.search = u"Tarkwa"_s;
    filters.includeUndone = false;
    QCOMPARE(queryString(transactionExportQuery(filters, kToday)),
             u"?search=Tarkwa&includeUndone=false&sortBy=amount&order=asc&page=1"
             u"&pageSize=100000"_s);
}

void TestTransactionFilters::exportRow_data()
{
    QTest::addColumn<RegisterRow>("row");
    QTest::addColumn<QStringList>("cells");

    // Columns, by the header: Date, Movement, Reference, With, Gold (g), Karat, Money in, Money
    // out, Gold value, Method, Recorded by, Undone. A weight of 12470 mg shows as "12.470" g.
    // Money out and gold value both carry the amount, money in is blank, and the status is blank
    // for a live row.
    QTest::addRow("purchase fills gold, money out and gold value alike")
        << purchaseRow()
        << QStringList{u"2026-03-05T10:00:00.000Z"_s,
                       u"Gold purchased"_s,
                       u"Z73KP3SRM"_s,
                       u"Abena Asante"_s,
                       u"12.470"_s,
                       u"22"_s,
                       QString(),
                       u"1234567.89"_s,
                       u"1234567.89"_s,
                       u"Mobile money"_s,
                       u"Kofi Mensah"_s,
                       QString()};

    RegisterRow delivery = purchaseRow();
    delivery.kind = u"gold_delivery"_s;
    delivery.counterparty = u"Tarkwa Gold Ltd"_s;
    delivery.goldDirection = u"out"_s;
    delivery.weightMg = 1234567;
    delivery.karat.reset();
    delivery.moneyDirection.clear();
    delivery.amountPesewas = 50000;
    delivery.method.clear();
    // 1234567 mg shows as "1234.567", with no grouping separator. With no money direction, both
    // money columns are blank, but the gold value still shows 50000 pesewas as "500.00". A cleared
    // karat and a cleared method give blank cells.
    QTest::addRow("delivery: grams ungrouped, no karat, no money")
        << delivery
        << QStringList{u"2026-03-05T10:00:00.000Z"_s,
                       u"Gold delivered"_s,
                       u"Z73KP3SRM"_s,
                       u"Tarkwa Gold Ltd"_s,
                       u"1234.567"_s,
                       QString(),
                       QString(),
                       QString(),
                       u"500.00"_s,
                       QString(),
                       u"Kofi Mensah"_s,
                       QString()};

    RegisterRow noWeight = delivery;
    noWeight.weightMg.reset();
    // The gold direction is still "out" while the weight is unset, so the cell reads "0.000"
    // rather than blank.
    QTest::addRow("gold without a weight reads 0 grams")
        << noWeight
        << QStringList{u"2026-03-05T10:00:00.000Z"_s,
                       u"Gold delivered"_s,
                       u"Z73KP3SRM"_s,
                       u"Tarkwa Gold Ltd"_s,
                       u"0.000"_s,
                       QString(),
                       QString(),
                       QString(),
                       u"500.00"_s,
                       QString(),
                       u"Kofi Mensah"_s,
                       QString()};

    RegisterRow settled = purchaseRow();
    settled.kind = u"customer_payment"_s;
    settled.goldDirection.clear();
    settled.weightMg.reset();
    settled.karat.reset();
    settled.moneyDirection = u"in"_s;
    settled.amountPesewas = 7;
    settled.method = u"cash"_s;
    settled.reversal = true;
    // A money-only row: the gold, karat and gold value cells are blank, 7 pesewas reads "0.07",
    // and the reversal flag gives "Undone".
    QTest::addRow("money in only, an undo") << settled
                                            << QStringList{u"2026-03-05T10:00:00.000Z"_s,
                                                           u"Customer money"_s,
                                                           u"Z73KP3SRM"_s,
                                                           u"Abena Asante"_s,
                                                           QString(),
                                                           QString(),
                                                           u"0.07"_s,
                                                           QString(),
                                                           QString(),
                                                           u"Cash"_s,
                                                           u"Kofi Mensah"_s,
                                                           u"Undone"_s};

    RegisterRow both = settled;
    both.voided = true;
    // When a row is both voided and a reversal, "Voided" wins over "Undone".
    QTest::addRow("voided and a reversal reads Voided")
        << both
        << QStringList{u"2026-03-05T10:00:00.000Z"_s,
                       u"Customer money"_s,
                       u"Z73KP3SRM"_s,
                       u"Abena Asante"_s,
                       QString(),
                       QString(),
                       u"0.07"_s,
                       QString(),
                       QString(),
                       u"Cash"_s,
                       u"Kofi Mensah"_s,
                       u"Voided"_s};
}

void TestTransactionFilters::exportRow()
{
    QFETCH(RegisterRow, row);
    QFETCH(QStringList, cells);
    // The header row comes first, so the single data row is at index 1.
    const ExportRows rows = transactionExportRows({row});
    QCOMPARE(rows.size(), 2);
    QStringList written;
    for (const ExportCell &cell : rows.at(1))
        written.append(cellText(cell));
    QCOMPARE(written, cells);
}

void TestTransactionFilters::exportHeaderAndFileForm()
{
    RegisterRow row = purchaseRow();
    // A value that starts with "=" is written with a leading apostrophe, so a spreadsheet shows it
    // as text and does not run it as a formula.
    row.counterparty = u"=SUM(A1)"_s;
    const QString csv = toCsv(transactionExportRows({row}));
    // Lines end in CRLF with no break after the last one, so a header and one row split into
    // exactly two parts.
    const QStringList lines = csv.split(u"\r\n"_s);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             u"Date,Movement,Reference,With,Gold (g),Karat,Money in (GHS),Money out (GHS),"
             u"Gold value (GHS),Method,Recorded by,Undone"_s);
    QCOMPARE(lines.at(1),
             u"2026-03-05T10:00:00.000Z,Gold purchased,Z73KP3SRM,'=SUM(A1),12.470,22,,1234567.89,"
             u"1234567.89,Mobile money,Kofi Mensah,"_s);
}

// A QCoreApplication is enough here, because no widgets are built.
QTEST_GUILESS_MAIN(TestTransactionFilters)
#include "tst_transactionfilters.moc"
