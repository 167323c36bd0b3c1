/*
 * Drives the aggregator page against a live server, signed in as the administrator, checking its
 * cards, its account and deliveries lists, the gold-out dialog, voiding and editing. Each test
 * seeds a fresh LiveCompany through the helpers in stockscreens.h. It then builds a Screen, which
 * opens the aggregator's route, and waits until the page's query state shows content before
 * touching it. Because answers arrive asynchronously, values still coming from the server are
 * polled with QTRY_* and kWait. A plain QCOMPARE follows only where an earlier wait has already
 * covered the same load.
 */
#include "stock/aggregatorpage.h"

#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/router/router.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "core/ui/gramsinput.h"
#include "core/ui/moneyinput.h"
#include "core/ui/pageheader.h"
#include "core/ui/statcard.h"
#include "stock/aggregatorcolumns.h"
#include "stock/aggregatordialog.h"
#include "stock/goldoutdialog.h"
#include "stock/inventorypage.h"
#include "tests/stock/stockscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// One aggregator's page signed in as the administrator.
struct Screen
{
    // Opens the page for one aggregator id through the stock route table; nothing has loaded yet
    // when the constructor returns.
    Screen(LiveCompany &company, qint64 id)
        : client(company, LiveClient::As::Admin, stockRoutes())
    {
        client.open(u"/aggregators/%1"_s.arg(id));
    }

    // Returns null while the router shows another page, so loaded can be polled from the start
    // without dereferencing null.
    AggregatorPage *page() const { return qobject_cast<AggregatorPage *>(client.page()); }
    bool loaded() const { return page() && page()->state()->shown() == QueryState::Shown::Content; }
    // The page's current dialog pointer. It becomes null once the dialog closes, which the tests
    // wait for after recording.
    GoldOutDialog *goldOut() const { return page()->goldOutDialog(); }

    GoldOutDialog *openGoldOut() const
    {
        QTest::mouseClick(page()->findChild<QPushButton *>(u"goldOut"_s), Qt::LeftButton);
        return goldOut();
    }

    static QStringList column(ListPanel *panel, int column)
    {
        // While the table shows placeholders the list is a single marker, so a QTRY comparison
        // keeps polling instead of matching an empty list against a table that has not loaded yet.
        if (panel->table()->showsPlaceholders())
            return {u"<loading>"_s};
        QStringList texts;
        // Reads each row of the source model in the given column as display text.
        QAbstractItemModel *model = panel->table()->sourceModel();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    static void type(QLineEdit *edit, const QString &text)
    {
        // Focusing and selecting all first makes the keystrokes replace the field's text: typing
        // 6500 over 6000.00 leaves 6500, not 6000.006500.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    LiveClient client;
};

// Stock total in milligrams, read from the server rather than from any screen.
qint64 stockOnHand(LiveCompany &company)
{
    return stockOverview(company).value("totalWeightMg").toInteger();
}

} // namespace

class TestAggregatorPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsCardsAccountAndDeliveries();
    void accountAfterThisInWords();
    void goldOutLowersTheStockShown();
    void weightAboveStockIsRefusedAtOnce();
    void serverRefusalGoesBesideTheFields();
    void voidingPutsTheGoldBack();
    void editsTheDetails();
};

void TestAggregatorPage::showsCardsAccountAndDeliveries()
{
    // Seeds 10 g of stock, 6,000.00 of funding and a 4 g delivery worth 8,000.00, so the
    // aggregator owes 8,000.00 − 6,000.00 = 2,000.00.
    LiveCompany company;
    const qint64 id
        = addAggregator(company, u"Obuasi Gold Traders"_s, u"Nana Agyeman"_s, u"Obuasi"_s);
    GoldIn gold(company);
    gold.unrefined(10'000);
    fundAggregator(company, id, 600'000);
    deliver(company, id, 4'000, 800'000);

    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    AggregatorPage *page = screen.page();
    QCOMPARE(page->header()->title(), u"Obuasi Gold Traders"_s);
    QCOMPARE(page->card(u"moneyReceivedCard"_s)->value(), u"GH\u20B5 6,000.00"_s);
    QCOMPARE(page->card(u"goldTakenCard"_s)->value(), u"4.00 g"_s);
    QCOMPARE(page->card(u"goldTakenCard"_s)->note(), u"Worth GH\u20B5 8,000.00 as recorded"_s);
    QCOMPARE(page->card(u"moneyOwedCard"_s)->value(), u"GH\u20B5 2,000.00"_s);
    QCOMPARE(page->card(u"moneyOwedCard"_s)->note(), u"Obuasi Gold Traders owes you"_s);

    ListPanel *account = page->accountPanel();
    // The first wait covers the account load. Its rows are the funding and then the delivery:
    // money in is 6,000.00, value out is 8,000.00, and the balance runs 6,000.00 and then 6,000.00
    // − 8,000.00 = −2,000.00.
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.column(account, 3), (QStringList{u"6,000.00"_s, u"\u2014"_s}), kWait);
    QCOMPARE(screen.column(account, 4), (QStringList{u"\u2014"_s, u"8,000.00"_s}));
    QCOMPARE(screen.column(account, 5), (QStringList{u"6,000.00"_s, u"-2,000.00"_s}));
    QCOMPARE(screen.column(account, 2).at(1), u"Gold delivered: 4.00 g"_s);

    // The deliveries are compared without waiting because the account wait already covered the
    // page load. The last column offers the Void action, and column 3 is only checked to be
    // non-empty.
    ListPanel *deliveries = page->deliveriesPanel();
    QCOMPARE(screen.column(deliveries, 2), QStringList{u"4.00 g"_s});
    QCOMPARE(screen.column(deliveries, 4), QStringList{u"8,000.00"_s});
    QCOMPARE(screen.column(deliveries, 5), QStringList{u"Void"_s});
    QVERIFY(!screen.column(deliveries, 3).at(0).isEmpty());
}

void TestAggregatorPage::accountAfterThisInWords()
{
    // With funding only, the aggregator is in credit, so the note reads as owed to them, and
    // before any typing the after-line matches the current one.
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    fundAggregator(company, id, 600'000);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QCOMPARE(screen.page()->card(u"moneyOwedCard"_s)->note(), u"Owed to Obuasi Gold Traders"_s);

    GoldOutDialog *dialog = screen.openGoldOut();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), u"Gold to Obuasi Gold Traders"_s);
    QCOMPARE(dialog->accountNow()->text(), u"GH\u20B5 6,000.00 owed to them"_s);
    QCOMPARE(dialog->accountAfter()->text(), u"GH\u20B5 6,000.00 owed to them"_s);
    // An amount equal to the 6,000.00 credit settles the account. Typing 6500 goes 500.00 past it,
    // so the aggregator then owes you.
    Screen::type(dialog->amountInput(), u"6000.00"_s);
    QCOMPARE(dialog->accountAfter()->text(), u"Settled"_s);
    Screen::type(dialog->amountInput(), u"6500"_s);
    QCOMPARE(dialog->accountAfter()->text(), u"GH\u20B5 500.00 owed to you"_s);
}

void TestAggregatorPage::goldOutLowersTheStockShown()
{
    // Records 4 g out of 10 g through the dialog and checks that the server, the page and the
    // inventory screen all show 10.00 − 4.00 = 6.00 g.
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    GoldIn gold(company);
    gold.unrefined(10'000);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    GoldOutDialog *dialog = screen.openGoldOut();
    // The stock figure arrives after the dialog opens, so the test waits for it before typing.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->field(u"weight"_s)->message(), u"10.00 g in stock"_s, kWait);
    Screen::type(dialog->weightInput(), u"4"_s);
    Screen::type(dialog->amountInput(), u"800"_s);
    QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(u"goldOutNotes"_s), u"Collected"_s);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // The dialog closing is the sign that the server accepted the delivery.
    QTRY_VERIFY_WITH_TIMEOUT(screen.goldOut() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Gold recorded as delivered"_s));
    QCOMPARE(stockOnHand(company), 6'000);

    QTRY_COMPARE_WITH_TIMEOUT(
        Screen::column(screen.page()->deliveriesPanel(), 2), QStringList{u"4.00 g"_s}, kWait);
    // There is no funding, so the full 800.00 delivered is owed by the aggregator.
    QCOMPARE(screen.page()->card(u"moneyOwedCard"_s)->value(), u"GH\u20B5 800.00"_s);
    // The next opening reads the stock again.
    dialog = screen.openGoldOut();
    QTRY_COMPARE_WITH_TIMEOUT(dialog->field(u"weight"_s)->message(), u"6.00 g in stock"_s, kWait);
    QCOMPARE(dialog->weightInput()->text(), QString());
    dialog->reject();

    // Navigating in the same client opens the inventory page from the shared route table, where
    // the first card carries the stock weight.
    screen.client.router.navigate(u"/inventory"_s);
    auto *inventory = qobject_cast<InventoryPage *>(screen.client.page());
    QVERIFY(inventory);
    QTRY_COMPARE_WITH_TIMEOUT(inventory->card(0)->value(), u"6.00 g"_s, kWait);
}

void TestAggregatorPage::weightAboveStockIsRefusedAtOnce()
{
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    GoldIn gold(company);
    gold.unrefined(10'000);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    GoldOutDialog *dialog = screen.openGoldOut();
    // Waits for the dialog's stock reading first, because the weight check compares against it.
    // 10.01 g exceeds 10.00 g, so recording is disabled at once, and the untouched amount field
    // shows no error.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->stockMg(), std::optional<qint64>(10'000), kWait);
    Screen::type(dialog->weightInput(), u"10.01"_s);
    QCOMPARE(dialog->field(u"weight"_s)->error(), u"Only 10.00 g in stock"_s);
    QVERIFY(!dialog->recordButton()->isEnabled());
    QCOMPARE(dialog->field(u"amount"_s)->error(), QString());

    // A weight equal to the stock passes. Nothing was recorded, so the server's stock stays at
    // 10,000 mg.
    Screen::type(dialog->weightInput(), u"10"_s);
    QCOMPARE(dialog->field(u"weight"_s)->error(), QString());
    QVERIFY(dialog->recordButton()->isEnabled());
    QCOMPARE(stockOnHand(company), 10'000);
}

void TestAggregatorPage::serverRefusalGoesBesideTheFields()
{
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    GoldIn gold(company);
    gold.unrefined(10'000);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    GoldOutDialog *dialog = screen.openGoldOut();
    QTRY_COMPARE_WITH_TIMEOUT(dialog->stockMg(), std::optional<qint64>(10'000), kWait);
    // 8 g passes the dialog's own check against 10 g.
    Screen::type(dialog->weightInput(), u"8"_s);
    Screen::type(dialog->amountInput(), u"800"_s);
    // Gold leaves by another way while the dialog is open: the server has the last word.
    const qint64 other = addAggregator(company, u"Tarkwa Bullion"_s);
    deliver(company, other, 5'000, 100'000);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        dialog->field(u"weight"_s)->error(), u"Only 5.00 g in stock"_s, kWait);
    QVERIFY(dialog->isOpen());
    QVERIFY(dialog->generalError()->isHidden());
    QCOMPARE(stockOnHand(company), 5'000);
}

void TestAggregatorPage::voidingPutsTheGoldBack()
{
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    GoldIn gold(company);
    gold.unrefined(10'000);
    // The 4 g delivery is made before the page opens; the wait on its Void column makes sure the
    // row is shown before it is voided.
    const qint64 delivery = deliver(company, id, 4'000, 800'000);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    DataTable *table = screen.page()->deliveriesPanel()->table();
    QTRY_COMPARE_WITH_TIMEOUT(
        Screen::column(screen.page()->deliveriesPanel(), 5), QStringList{u"Void"_s}, kWait);

    // Emitting the table's linkActivated with the delivery's void target acts as a click on that
    // row's Void link.
    emit table->linkActivated(deliveryVoidTarget(delivery));
    ConfirmDialog *confirm = screen.page()->voidDialog();
    QVERIFY(confirm && confirm->isOpen());
    QCOMPARE(confirm->title(), u"Void this delivery?"_s);
    QCOMPARE(confirm->confirmButton()->text(), u"Void delivery"_s);
    // Confirm stays disabled until a reason is typed.
    QVERIFY(!confirm->confirmButton()->isEnabled());
    QTest::keyClicks(confirm->reasonEdit(), u"Wrong aggregator"_s);
    QVERIFY(confirm->confirmButton()->isEnabled());
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->voidDialog() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Delivery voided"_s));
    // Voiding returns the 4 g, restoring stock to 10,000 mg. With no funding the balance falls to
    // zero, so the owed card reads Settled.
    QCOMPARE(stockOnHand(company), 10'000);
    QTRY_COMPARE_WITH_TIMEOUT(
        Screen::column(screen.page()->deliveriesPanel(), 5), QStringList{u"Voided"_s}, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->card(u"moneyOwedCard"_s)->value(), u"Settled"_s, kWait);
}

void TestAggregatorPage::editsTheDetails()
{
    LiveCompany company;
    // The edit dialog opens filled with the stored details. Replacing the location and saving
    // closes it, after which the page shows the contact and the new location joined by a middle
    // dot.
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s, u"Nana"_s, u"Obuasi"_s);
    Screen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(u"editAggregator"_s), Qt::LeftButton);
    AggregatorDialog *dialog = screen.page()->editDialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), u"Edit details"_s);
    auto *location = dialog->findChild<QLineEdit *>(u"aggregatorLocation"_s);
    QCOMPARE(location->text(), u"Obuasi"_s);
    Screen::type(location, u"Kumasi"_s);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->editDialog() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Details saved"_s));
    QTRY_COMPARE_WITH_TIMEOUT(screen.client.texts().contains(u"Nana \u00B7 Kumasi"_s), true, kWait);
}

// Creates the application object the widgets need and runs each private slot above as a test case.
QTEST_MAIN(TestAggregatorPage)
#include "tst_aggregatorpage.moc"
