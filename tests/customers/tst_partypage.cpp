/*
 * Checks the customer page against a live company. Each test seeds a company through helpers and
 * opens the page through a client, as administrator or staff. It then waits for the money panel
 * before checking the cards, the money table and the money dialog. CustomerScreen bundles the
 * client and the route, so every test reaches the page, its cards and the table's model the same
 * way. typeAmount replaces a MoneyDialog's amount by keystrokes, so the dialog reacts as it would
 * to a person typing. The page fills in over time, so checks on loaded data poll with QTRY and
 * kLiveWait.
 */
#include "customers/partypage.h"

#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/tablecells.h"
#include "core/router/router.h"
#include "core/ui/combobox.h"
#include "core/ui/moneyinput.h"
#include "core/ui/statcard.h"
#include "customers/moneydialog.h"
#include "tests/customers/livecustomers.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// A customer's page on the client of the administrator or the staff member.
struct CustomerScreen
{
    // Opens the route for the given customer id as soon as the client exists; the role defaults to
    // administrator unless a test passes staff.
    CustomerScreen(LiveCompany &company, qint64 id, LiveClient::As who = LiveClient::As::Admin)
        : client(company, who, customerScreens())
    {
        client.open(u"/customers/%1"_s.arg(id));
    }

    // qobject_cast gives null while the client shows nothing or a page of another type, so callers
    // must go through loaded() first.
    PartyPage *page() const { return qobject_cast<PartyPage *>(client.page()); }
    // The other helpers dereference page() and moneyPanel() without checks, so they may be used
    // only after this has turned true.
    bool loaded() const { return page() && page()->moneyPanel() != nullptr; }
    // QList::value returns a null pointer for an index outside the card list, so asking for a card
    // that does not exist crashes at the caller rather than here.
    StatCard *card(int index) const { return page()->cards().value(index); }
    // Reads the table's source model rather than what the view shows, so the tests find rows by
    // content instead of assuming an order.
    QAbstractItemModel *money() const { return page()->moneyPanel()->table()->sourceModel(); }

    LiveClient client;
};

void typeAmount(MoneyDialog *dialog, const QString &amount)
{
    auto *input = dialog->findChild<MoneyInput *>(u"moneyAmount"_s);
    QVERIFY(input);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, amount);
}

} // namespace

class TestPartyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settledCustomerShowsTheAccountCard();
    void voidedPaymentStaysStruckThrough();
    void editOnlyForTrade_data();
    void editOnlyForTrade();
    void moneyDialogShowsTheAccountAfterThePayment();
    void eachOpeningMakesANewRequest();
};

// A new customer with no money and no gold shows a settled account, zero lots, an empty money
// table and no notes.
void TestPartyPage::settledCustomerShowsTheAccountCard()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Ama Serwaa"_s, u"0204444444"_s);
    CustomerScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QCOMPARE(screen.card(0)->label(), u"Account"_s);
    QCOMPARE(screen.card(0)->value(), u"Settled"_s);
    QCOMPARE(screen.card(0)->note(), u"Gold supplied and money paid agree"_s);
    QCOMPARE(screen.card(1)->note(), u"0 lots \u00B7 worth GH\u20B5 0.00"_s);
    QVERIFY(screen.page()->moneyPanel()->table()->showsEmptyState());
    QVERIFY(!screen.page()->notes()->isVisible());
}

// A voided payment is still listed, struck through and marked, while the account leaves it out.
void TestPartyPage::voidedPaymentStaysStruckThrough()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Kofi Boateng"_s, u"0201112222"_s);
    recordPayment(company, id, u"to_customer"_s, 30000);
    // 12000 pesewas appear in the table as 120.00, which is how the loop below tells the voided
    // row apart.
    const qint64 voided = recordPayment(company, id, u"to_customer"_s, 12000);
    // The payment is voided directly in the database by stamping voided_at, so no voiding path of
    // the client is involved.
    company.execSql(u"UPDATE customer_payments SET voided_at = created_at WHERE id = ?"_s,
                    {voided});
    CustomerScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    // Both payments stay listed even though one is voided.
    QTRY_COMPARE_WITH_TIMEOUT(screen.money()->rowCount(), 2, kLiveWait);
    int voidedRow = -1;
    // Row order is not assumed; column 4 holds the amount text, so the 120.00 row is the voided
    // one.
    for (int row = 0; row < 2; ++row) {
        if (screen.money()->index(row, 4).data().toString() == u"120.00"_s)
            voidedRow = row;
    }
    QVERIFY(voidedRow >= 0);
    // With exactly two rows, the other index is 1 − voidedRow, e.g. 0 when the voided row is 1.
    const int otherRow = 1 - voidedRow;
    QCOMPARE(screen.money()->index(voidedRow, 4).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::StruckThrough);
    QCOMPARE(screen.money()->index(otherRow, 4).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::Plain);
    // Column 6 carries the badge; only the voided row has one, and on the other row the role
    // yields an invalid variant.
    QCOMPARE(screen.money()->index(voidedRow, 6).data(CellBadgeRole).value<CellBadge>().text,
             u"Voided"_s);
    QVERIFY(!screen.money()->index(otherRow, 6).data(CellBadgeRole).isValid());
    QCOMPARE(screen.money()->index(otherRow, 2).data().toString(), u"Paid to customer"_s);
    QCOMPARE(screen.money()->index(otherRow, 3).data().toString(), u"Cash"_s);
}

// The edit button is expected only for the administrator. The remaining buttons are checked for
// both roles in the test itself.
void TestPartyPage::editOnlyForTrade_data()
{
    QTest::addColumn<LiveClient::As>("who");
    QTest::addColumn<bool>("edit");
    QTest::addRow("administrator") << LiveClient::As::Admin << true;
    QTest::addRow("staff") << LiveClient::As::Staff << false;
}

void TestPartyPage::editOnlyForTrade()
{
    QFETCH(LiveClient::As, who);
    QFETCH(bool, edit);
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Yaw Mensah"_s, u"0203334444"_s);
    CustomerScreen screen(company, id, who);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QCOMPARE(screen.page()->editButton()->isVisible(), edit);
    // findChild returns null for a missing name, so a missing button crashes instead of failing
    // cleanly.
    for (const QString &name : {u"buyGold"_s, u"money"_s, u"statement"_s})
        QVERIFY(screen.page()->findChild<QPushButton *>(name)->isVisible());
}

void TestPartyPage::moneyDialogShowsTheAccountAfterThePayment()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Efua Owusu"_s, u"0205556666"_s);
    company.addCustomerMoney(id, 50000); // the company owes her GH₵ 500.00
    CustomerScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QCOMPARE(screen.card(0)->label(), u"The company owes"_s);
    QCOMPARE(screen.card(0)->value(), u"GH\u20B5 500.00"_s);

    // The dialog opens for this customer only, hence no customer picker, and with no amount the
    // record button stays disabled.
    QTest::mouseClick(screen.page()->findChild<QPushButton *>(u"money"_s), Qt::LeftButton);
    QTRY_VERIFY(screen.page()->moneyDialog() && screen.page()->moneyDialog()->isOpen());
    MoneyDialog *dialog = screen.page()->moneyDialog();
    QCOMPARE(dialog->title(), u"Money \u00B7 Efua Owusu"_s);
    QVERIFY(dialog->customerPicker() == nullptr);
    QCOMPARE(dialog->accountNow()->text(), u"We owe GH\u20B5 500.00"_s);
    QVERIFY(!dialog->recordButton()->isEnabled());

    // Paying out 500.00 against the 500.00 owed settles the account; paying 600.00 overshoots by
    // 100.00, so the customer then owes 100.00.
    typeAmount(dialog, u"500.00"_s);
    QCOMPARE(dialog->afterThis()->text(), u"Settled"_s);
    typeAmount(dialog, u"600.00"_s);
    QCOMPARE(dialog->afterThis()->text(), u"They owe GH\u20B5 100.00"_s);
    QCOMPARE(dialog->recordButton()->text(), u"Pay GH\u20B5 600.00"_s);

    // Reversing the direction turns the same 600.00 into money received, which adds to the debt:
    // 500.00 + 600.00 = 1,100.00 owed by the company.
    QTest::mouseClick(dialog->findChild<QRadioButton *>(u"customerPaysUs"_s), Qt::LeftButton);
    QCOMPARE(dialog->recordButton()->text(), u"Receive GH\u20B5 600.00"_s);
    QCOMPARE(dialog->afterThis()->text(), u"We owe GH\u20B5 1,100.00"_s);
    QCOMPARE(dialog->findChild<QWidget *>(u"moneyMethod"_s)->accessibleName(), u"Received by"_s);

    // Paying out exactly 500.00 is recorded. The dialog may either be dropped or merely closed
    // afterwards, so the wait accepts both.
    QTest::mouseClick(dialog->findChild<QRadioButton *>(u"payTheCustomer"_s), Qt::LeftButton);
    typeAmount(dialog, u"500.00"_s);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->moneyDialog() == nullptr
                                 || !screen.page()->moneyDialog()->isOpen(),
                             kLiveWait);
    QTRY_COMPARE_WITH_TIMEOUT(screen.card(0)->label(), u"Account"_s, kLiveWait);
    QCOMPARE(screen.card(0)->value(), u"Settled"_s);

    // The server holds exactly one payment: to the customer, 50000 pesewas and cash. No method is
    // chosen in the dialog, so cash is what it records when none is picked.
    const QJsonArray payments = customerOnServer(company, id).value(u"payments"_s).toArray();
    QCOMPARE(payments.size(), 1);
    const QJsonObject payment = payments.at(0).toObject();
    QCOMPARE(payment.value(u"direction"_s).toString(), u"to_customer"_s);
    QCOMPARE(payment.value(u"amountPesewas"_s).toInteger(), 50000);
    QCOMPARE(payment.value(u"method"_s).toString(), u"cash"_s);
    // The money table catches up with the new payment only after the dialog has closed, so it is
    // polled separately.
    QTRY_COMPARE_WITH_TIMEOUT(screen.money()->rowCount(), 1, kLiveWait);
}

// Each opening of the money dialog carries its own request id. The first id must parse as a UUID,
// and after reject the page must drop the dialog before it is opened again.
void TestPartyPage::eachOpeningMakesANewRequest()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Kwesi Appiah"_s, u"0207778888"_s);
    CustomerScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    auto *money = screen.page()->findChild<QPushButton *>(u"money"_s);
    QTest::mouseClick(money, Qt::LeftButton);
    QTRY_VERIFY(screen.page()->moneyDialog());
    const QString first = screen.page()->moneyDialog()->requestId();
    QVERIFY(!QUuid::fromString(first).isNull());
    screen.page()->moneyDialog()->reject();
    QTRY_VERIFY(screen.page()->moneyDialog() == nullptr);
    QTest::mouseClick(money, Qt::LeftButton);
    QTRY_VERIFY(screen.page()->moneyDialog());
    QVERIFY(screen.page()->moneyDialog()->requestId() != first);
}

QTEST_MAIN(TestPartyPage)
#include "tst_partypage.moc"
