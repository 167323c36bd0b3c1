/*
 * Widget tests for the transactions page, run against a live company back end reached through a
 * ReadGateway. The gateway records every query the page sends and can be told to refuse reads.
 * Screen builds the gateway and a signed-in client, opens a location, and offers helpers to read
 * rows, cells and sent parameters. Each test types or clicks in the real controls, waits with QTRY
 * macros until the asynchronous reads land, and then checks rows, summary cards, query parameters,
 * the saved CSV or accessible names. m_paged is built once with 26 expenses, so the paging cases
 * always find exactly one row on page 2.
 */
#include "reports/transactionspage.h"

#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/karatfilter.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/lists/recordedbyfilter.h"
#include "core/router/router.h"
#include "core/ui/statcard.h"
#include "reports/transactioncards.h"
#include "tests/reports/readgateway.h"
#include "tests/reports/registerseed.h"
#include "tests/reports/reportscreens.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/savedialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Source-model column indices read through Screen::cell. They must follow the order of the page's
// register columns.
enum RegisterColumn { Date, Movement, Reference, With, Gold, MoneyIn, MoneyOut, GoldValue, By };

// The error body the gateway returns when it refuses a read. The page is expected to show its
// message text.
const QByteArray kRefusal
    = R"({"code":"server_error","message":"The register could not be read."})";

struct Screen
{
    // The gateway is declared before the client, so it is built first and its URL is ready to hand
    // to the client. Opening the location at once starts the page's first read.
    Screen(LiveCompany &company, LiveClient::As who, const QString &location = u"/transactions"_s)
        : gateway(company.baseUrl(), "/register")
        , client(company, who, reportRoutes(), gateway.baseUrl())
    {
        client.open(location);
    }

    TransactionsPage *page() const { return qobject_cast<TransactionsPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // rows() returns -1 until the page exists and the table has left its placeholders. This keeps
    // a QTRY comparison with 0 from passing before any data arrives.
    bool loaded() const { return page() && !table()->showsPlaceholders(); }
    int rows() const { return loaded() ? table()->sourceModel()->rowCount() : -1; }
    QString cell(int row, int column) const
    {
        return table()->sourceModel()->index(row, column).data().toString();
    }
    QString sent(const QString &name) const
    {
        // Reads only the most recent query. It gives an empty string when nothing has been sent or
        // the parameter is missing.
        const std::optional<QUrlQuery> query = gateway.lastQuery();
        return query ? query->queryItemValue(name) : QString();
    }
    bool sends(const QString &name) const
    {
        const std::optional<QUrlQuery> query = gateway.lastQuery();
        return query && query->hasQueryItem(name);
    }
    QPushButton *nextPage() const
    {
        // Finds the pager's button by its "Next" text and returns null when there is none.
        for (QPushButton *button : page()->panel()->pager()->findChildren<QPushButton *>()) {
            if (button->text() == u"Next"_s)
                return button;
        }
        return nullptr;
    }

    ReadGateway gateway;
    LiveClient client;
};

QStringList csvLines(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which fails the line-count checks instead of
    // crashing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Split on CRLF, matching the line ends the export writes.
    return QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
}

} // namespace

class TestTransactionsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void searchFromTheAddress();
    void frameSearchWhileShowing();
    void choicesSendTheirParametersFromPageOne_data();
    void choicesSendTheirParametersFromPageOne();
    void karatZeroIsNotSent();
    void cardsAndRowsFromTheServer();
    void exportSavesTheWholeFilteredRegister();
    void failedExportShowsItsMessage();
    void emptyRegister();
    void failedReadLeavesNoRowsAndCardsAtZero();
    void staffHasNoRecordedBy();
    void everyControlIsNamedByItsLabel();

private:
    // Read only by its cases: 26 expenses, one more than a page.
    std::unique_ptr<LiveCompany> m_paged;
};

// The amounts are 1000 * i, so the 26 expenses differ. That is one row more than the 25-row page.
void TestTransactionsPage::initTestCase()
{
    m_paged = std::make_unique<LiveCompany>();
    for (int i = 1; i <= 26; ++i)
        addExpense(*m_paged, u"Security guard, week %1"_s.arg(i), 1000 * i);
}

void TestTransactionsPage::searchFromTheAddress()
{
    LiveCompany company;
    addExpense(company, u"Office rent for March"_s, 150000);
    addExpense(company, u"Fuel for the Obuasi trip"_s, 25000);
    // The q parameter in the opening address fills the search field and is already the search in
    // the very first query.
    Screen screen(company, LiveClient::As::Admin, u"/transactions?q=rent"_s);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    QCOMPARE(screen.page()->panel()->searchField()->text(), u"rent"_s);
    QCOMPARE(screen.gateway.queries().constFirst().queryItemValue(u"search"_s), u"rent"_s);
    QCOMPARE(screen.cell(0, With), u"Office rent for March"_s);
    QCOMPARE(screen.page()->panel()->countText(), u"1 record"_s);
}

// The router keeps the screen when only `q` changes; the new text replaces the search.
void TestTransactionsPage::frameSearchWhileShowing()
{
    LiveCompany company;
    addExpense(company, u"Office rent for March"_s, 150000);
    addExpense(company, u"Fuel for the Obuasi trip"_s, 25000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);
    TransactionsPage *before = screen.page();
    screen.client.router.navigate(u"/transactions?q=fuel"_s);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    // Same page object, so the router reused the screen instead of building a new one.
    QCOMPARE(screen.page(), before);
    QCOMPARE(screen.page()->panel()->searchField()->text(), u"fuel"_s);
    QVERIFY(screen.gateway.askedFor({u"search=fuel"_s}));
    QCOMPARE(screen.cell(0, With), u"Fuel for the Obuasi trip"_s);
}

void TestTransactionsPage::choicesSendTheirParametersFromPageOne_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("sent"); // name=value pairs

    // downs counts Down presses from the first entry, and choice is the text expected after them.
    // In the movement list, "Expense" is six entries below "Everything".
    QTest::addRow("largest first") << u"orderFilter"_s << 2 << u"Largest first"_s
                                   << QStringList{u"sortBy=amount"_s, u"order=desc"_s};
    QTest::addRow("oldest first") << u"orderFilter"_s << 1 << u"Oldest first"_s
                                  << QStringList{u"sortBy=date"_s, u"order=asc"_s};
    QTest::addRow("voided and undone hidden")
        << u"undoneFilter"_s << 1 << u"Hidden"_s << QStringList{u"includeUndone=false"_s};
    QTest::addRow("movement expense")
        << u"movementFilter"_s << 6 << u"Expense"_s << QStringList{u"kind=expense"_s};
}

void TestTransactionsPage::choicesSendTheirParametersFromPageOne()
{
    QFETCH(QString, filter);
    QFETCH(int, downs);
    QFETCH(QString, choice);
    QFETCH(QStringList, sent);

    Screen screen(*m_paged, LiveClient::As::Admin);
    // The first page holds 25 of the 26 rows, sent with the default parameters and no optional
    // filters.
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, kWait);
    QCOMPARE(screen.sent(u"includeUndone"_s), u"true"_s);
    QCOMPARE(screen.sent(u"sortBy"_s), u"date"_s);
    QCOMPARE(screen.sent(u"order"_s), u"desc"_s);
    QCOMPARE(screen.sent(u"pageSize"_s), u"25"_s);
    QVERIFY(!screen.sends(u"kind"_s));
    QVERIFY(!screen.sends(u"karat"_s));
    QVERIFY(!screen.sends(u"createdById"_s));

    // The test moves to page 2 first, so the filter change must bring it back to page 1. Both the
    // sent page and the pager's page are checked.
    QPushButton *next = screen.nextPage();
    QVERIFY(next && next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    QVERIFY(screen.gateway.askedFor({u"page=2"_s}));

    auto *combo = screen.page()->findChild<QComboBox *>(filter);
    QVERIFY(combo);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), choice);
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor(sent + QStringList{u"page=1"_s}), kWait);
    QCOMPARE(screen.page()->currentPage(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    QCOMPARE(screen.page()->panel()->pager()->page(), 1);
}

void TestTransactionsPage::karatZeroIsNotSent()
{
    Screen screen(*m_paged, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, kWait);
    QLineEdit *karat = screen.page()->karatFilter()->field();
    QTest::keyClicks(karat, u"22"_s);
    // None of the 26 expenses match karat 22, so the table shows its empty state.
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"karat=22"_s, u"page=1"_s}), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);

    // Selecting everything first makes "0" replace "22" instead of appending to it.
    karat->selectAll();
    QTest::keyClicks(karat, u"0"_s);
    QCOMPARE(karat->text(), u"0"_s);
    QTest::keyClicks(screen.page()->panel()->searchField(), u"week"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"search=week"_s}), kWait);
    // No request carries both search and karat, which proves karat 0 is dropped. With it gone, all
    // rows come back: 25 on the first page.
    QVERIFY(!screen.gateway.asked([](const QUrlQuery &query) {
        return query.hasQueryItem(u"search"_s) && query.hasQueryItem(u"karat"_s);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, kWait);
}

void TestTransactionsPage::cardsAndRowsFromTheServer()
{
    LiveCompany company;
    const QJsonObject lot = buyRefinedLot(company, u"Abena Asante"_s, 1'500'000);
    addExpense(company, u"Office rent for March"_s, 150000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);

    TransactionCards *cards = screen.page()->cards();
    const qint64 value = lot.value(u"amountPesewas"_s).toInteger();
    // The gold-in card shows the lot's weight, and its note shows the lot's amount. The gold-out
    // card's value is money (zero) and its note is the delivered weight.
    QCOMPARE(cards->goldIn()->value(), formatWeight(25400, WeightUnit::Grams));
    QCOMPARE(cards->goldIn()->note(), u"Purchased from customers \u00B7 "_s + formatMoney(value));
    QCOMPARE(cards->goldOut()->value(), u"GH\u20B5 0.00"_s);
    QCOMPARE(cards->goldOut()->note(),
             formatWeight(0, WeightUnit::Grams) + u" delivered to aggregators"_s);
    QVERIFY(cards->moneyOut()->value() != u"GH\u20B5 0.00"_s);
    QCOMPARE(cards->moneyIn()->value(), u"GH\u20B5 0.00"_s);

    // Finds the purchase by its movement text instead of assuming its position among the rows.
    int purchase = -1;
    for (int row = 0; row < screen.rows(); ++row) {
        if (screen.cell(row, Movement) == u"Gold purchased"_s)
            purchase = row;
    }
    QVERIFY(purchase >= 0);
    QCOMPARE(screen.cell(purchase, With), u"Abena Asante"_s);
    QCOMPARE(screen.cell(purchase, GoldValue), formatAmount(value));

    DataTable *table = screen.table();
    table->setFocus();
    // Pressing Return on a row opens that purchase's receipt route, built from the lot's id.
    table->setCurrentIndex(table->model()->index(purchase, With));
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_COMPARE(screen.client.router.location().path(),
                 u"/buy-gold/%1/receipt"_s.arg(lot.value(u"id"_s).toInteger()));
}

void TestTransactionsPage::exportSavesTheWholeFilteredRegister()
{
    LiveCompany company;
    addExpense(company, u"Office rent for March"_s, 1234567);
    addExpense(company, u"Fuel for the Obuasi trip"_s, 25000);
    addExpense(company, u"Rent deposit"_s, 5000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 3, kWait);
    // The search leaves two of the three expenses, and three Down presses choose smallest first.
    // 5000 pesewas then heads the list.
    QTest::keyClicks(screen.page()->panel()->searchField(), u"rent"_s);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);
    QComboBox *order = screen.page()->orderFilter();
    QTest::keyClick(order, Qt::Key_Down);
    QTest::keyClick(order, Qt::Key_Down);
    QTest::keyClick(order, Qt::Key_Down); // smallest first
    QTRY_COMPARE_WITH_TIMEOUT(screen.cell(0, With), u"Rent deposit"_s, kWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"saved.csv"_s);
    QString proposed;
    // Presets the save dialog to answer with path and records the file name the page proposed.
    answerSaveDialog(path, &proposed);
    QPushButton *button = screen.page()->exportButton();
    QCOMPARE(button->text(), u"Export CSV"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"transactions.csv"_s);
    // The button comes back enabled and no notice is shown after a successful export.
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(screen.client.noticeTexts().isEmpty());

    // The export asked for the same search and order as the list, as one page of 100000 rows.
    QVERIFY(screen.gateway.askedFor({u"search=rent"_s,
                                     u"includeUndone=true"_s,
                                     u"sortBy=amount"_s,
                                     u"order=asc"_s,
                                     u"page=1"_s,
                                     u"pageSize=100000"_s}));

    const QStringList lines = csvLines(path);
    // A header and two rows. The amounts are written ungrouped in the money-out column: 5000
    // pesewas as 50.00 and 1234567 as 12345.67.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0),
             u"Date,Movement,Reference,With,Gold (g),Karat,Money in (GHS),Money out (GHS),"
             u"Gold value (GHS),Method,Recorded by,Undone"_s);
    QVERIFY2(lines.at(1).contains(u",Expense,"_s)
                 && lines.at(1).contains(u",Rent deposit,,,,50.00,,Cash,"_s),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).contains(u",Office rent for March,,,,12345.67,,Cash,"_s),
             qPrintable(lines.at(2)));
}

void TestTransactionsPage::failedExportShowsItsMessage()
{
    LiveCompany company;
    addExpense(company, u"Office rent for March"_s, 150000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    // Refuses only the export's page size, so list reads still succeed during this test.
    screen.gateway.refuse(kRefusal, [](const QUrlQuery &query) {
        return query.queryItemValue(u"pageSize"_s) == u"100000"_s;
    });
    QPushButton *button = screen.page()->exportButton();
    QTest::mouseClick(button, Qt::LeftButton);
    // The button is disabled while the export read is running and enabled again once the refusal
    // is shown as a notice. No dialog is left open and the listed row stays.
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.client.noticeTexts().contains(u"The register could not be read."_s), kWait);
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(screen.rows(), 1);
}

void TestTransactionsPage::emptyRegister()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // An empty register shows the empty-state text, with the money and gold cards at zero.
    QCOMPARE(screen.table()->emptyText(), u"Nothing moved in this period."_s);
    QCOMPARE(screen.page()->cards()->moneyOut()->value(), u"GH\u20B5 0.00"_s);
    QCOMPARE(screen.page()->cards()->goldIn()->value(), formatWeight(0, WeightUnit::Grams));
}

void TestTransactionsPage::failedReadLeavesNoRowsAndCardsAtZero()
{
    LiveCompany company;
    addExpense(company, u"Office rent for March"_s, 150000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    // On the cards, 150000 pesewas shows grouped, as GH₵ 1,500.00.
    QCOMPARE(screen.page()->cards()->moneyOut()->value(), u"GH\u20B5 1,500.00"_s);

    // With every read refused, the search's new read fails. The table is emptied and the money-out
    // card falls back to zero instead of keeping stale figures.
    screen.gateway.refuse(kRefusal);
    QTest::keyClicks(screen.page()->panel()->searchField(), u"Office"_s);
    ListPanel *panel = screen.page()->panel();
    QTRY_COMPARE_WITH_TIMEOUT(panel->errorText(), u"The register could not be read."_s, kWait);
    QCOMPARE(screen.table()->sourceModel()->rowCount(), 0);
    QCOMPARE(screen.page()->cards()->moneyOut()->value(), u"GH\u20B5 0.00"_s);

    // Allows reads again. Only the "tryAgain" button then brings back the row, the card and an
    // empty error text.
    screen.gateway.allow();
    auto *retry = panel->findChild<QPushButton *>(u"tryAgain"_s);
    QVERIFY(retry && retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    QCOMPARE(panel->errorText(), QString());
    QCOMPARE(screen.page()->cards()->moneyOut()->value(), u"GH\u20B5 1,500.00"_s);
}

void TestTransactionsPage::staffHasNoRecordedBy()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Staff);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // For staff, the recorded-by filter is hidden and createdById is never sent.
    QVERIFY(screen.page()->recordedByFilter()->isHidden());
    QVERIFY(!screen.gateway.asked(
        [](const QUrlQuery &query) { return query.hasQueryItem(u"createdById"_s); }));
}

void TestTransactionsPage::everyControlIsNamedByItsLabel()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // checkNames gathers the accessible names and any controls whose name does not follow their
    // label. Each listed label must be among the names.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name : {u"Export CSV"_s,
                                u"Search by reference or name"_s,
                                u"Date range"_s,
                                u"Movement"_s,
                                u"Karat"_s,
                                u"Recorded by"_s,
                                u"Voided and undone"_s,
                                u"Order by"_s}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }
    QStringList movements;
    for (int i = 0; i < screen.page()->movementFilter()->count(); ++i)
        movements.append(screen.page()->movementFilter()->itemText(i));
    // The movement choices in order. The Down-press counts in
    // choicesSendTheirParametersFromPageOne_data depend on this order.
    QCOMPARE(movements,
             (QStringList{u"Everything"_s,
                          u"Gold purchased"_s,
                          u"Customer money"_s,
                          u"Staff money"_s,
                          u"Gold delivered"_s,
                          u"Aggregator money"_s,
                          u"Expense"_s}));
}

// Builds a QApplication, which the page's widgets need.
QTEST_MAIN(TestTransactionsPage)
#include "tst_transactionspage.moc"
