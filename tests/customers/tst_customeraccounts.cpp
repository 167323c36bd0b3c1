/*
 * Drives the creditors and debtors screens against a live company on the server. Each test puts
 * customers and money on the books through the live helpers. It then opens a client on one side's
 * path as the administrator or a staff member and waits until the table has left its placeholders.
 * After that it checks the cards, the rows, the switch to the other side, money recorded through
 * the dialog and the CSV export.
 */
#include "customers/customeraccountspage.h"

#include "core/export/exportbutton.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/router/router.h"
#include "core/ui/combobox.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/statcard.h"
#include "customers/moneydialog.h"
#include "tests/customers/livecustomers.h"
#include "tests/support/savedialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// One side of the open accounts on the client of the administrator or the staff member.
struct AccountsScreen
{
    AccountsScreen(LiveCompany &company,
                   const QString &path,
                   LiveClient::As who = LiveClient::As::Admin)
        : client(company, who, customerScreens())
    {
        client.open(path);
    }

    // Null until the router has put a customer accounts page in place, which loaded() relies on.
    CustomerAccounts *page() const { return qobject_cast<CustomerAccounts *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // Checks the page first, so table() is never reached through a null page while the route is
    // still opening.
    bool loaded() const { return page() && !table()->showsPlaceholders(); }

    QStringList names() const
    {
        QStringList names;
        QAbstractItemModel *model = table()->sourceModel();
        // Reads the source model rather than the view, so names come in the model's own row order;
        // column 1 holds the name.
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        return names;
    }

    LiveClient client;
};

} // namespace

class TestCustomerAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sidesSplitTheOpenAccounts();
    void nothingOwedShowsEmptySides_data();
    void nothingOwedShowsEmptySides();
    void staffSeeOnlyCustomersTheyDealtWith();
    void moneyWithoutACustomerChoosesOne();
    void exportWritesTheSide();
};

void TestCustomerAccounts::sidesSplitTheOpenAccounts()
{
    LiveCompany company;
    const qint64 owed = addCustomer(company, u"Kwame Asante"_s, u"0201111111"_s);
    const qint64 owes = addCustomer(company, u"Efua Mensah"_s, u"0202222222"_s);
    const qint64 alsoOwed = addCustomer(company, u"Abena Darko"_s, u"0203333333"_s);
    addCustomer(company, u"Kojo Annan"_s, u"0204444444"_s);
    // The positive amounts put the company in the customer's debt and the negative one makes the
    // customer owe. Two customers land on creditors and one on debtors, and the fourth stays off
    // both sides.
    company.addCustomerMoney(owed, 125000);
    company.addCustomerMoney(alsoOwed, 5000);
    company.addCustomerMoney(owes, -30000);

    AccountsScreen screen(company, u"/creditors"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    // The customer added later is listed first. The 125000 + 5000 pesewas make the GH₵ 1,300.00
    // total.
    QCOMPARE(screen.names(), (QStringList{u"Abena Darko"_s, u"Kwame Asante"_s}));
    QCOMPARE(screen.page()->totalCard()->label(), u"The company owes"_s);
    QCOMPARE(screen.page()->totalCard()->value(), u"GH\u20B5 1,300.00"_s);
    QCOMPARE(screen.page()->countCard()->value(), u"2"_s);
    QCOMPARE(screen.page()->countCard()->note(), u"2 customers waiting to be paid"_s);
    QCOMPARE(screen.table()->sourceModel()->headerData(5, Qt::Horizontal).toString(),
             u"We owe (GH\u20B5)"_s);
    // Row 1 is the second listed creditor, whose 125000 pesewas show as 1,250.00.
    QCOMPARE(screen.table()->sourceModel()->index(1, 5).data().toString(), u"1,250.00"_s);

    auto *other = screen.page()->findChild<QPushButton *>(u"otherSide"_s);
    QCOMPARE(other->text(), u"Debtors"_s);
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_COMPARE(screen.client.router.location().path(), u"/debtors"_s);
    // Waits again, because the route changes before the debtors' rows have loaded.
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QCOMPARE(screen.names(), QStringList{u"Efua Mensah"_s});
    QCOMPARE(screen.page()->totalCard()->label(), u"Customers owe"_s);
    QCOMPARE(screen.page()->totalCard()->value(), u"GH\u20B5 300.00"_s);
    QCOMPARE(screen.page()->countCard()->note(), u"1 customer with gold still to bring"_s);
    // The -30000 balance appears as a positive 300.00 in the debtors' column.
    QCOMPARE(screen.table()->sourceModel()->index(0, 5).data().toString(), u"300.00"_s);
}

void TestCustomerAccounts::nothingOwedShowsEmptySides_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("empty");
    QTest::addRow("creditors")
        << u"/creditors"_s
        << u"Nothing is owed. Every customer has been paid in full for the gold they supplied."_s;
    QTest::addRow("debtors") << u"/debtors"_s
                             << u"Nothing is owed. Nobody is holding the company's money."_s;
}

void TestCustomerAccounts::nothingOwedShowsEmptySides()
{
    QFETCH(QString, path);
    QFETCH(QString, empty);
    LiveCompany company;
    // A customer with no money is on neither side, so both paths show the empty text with a zero
    // count and a zero total.
    addCustomer(company, u"Kojo Annan"_s, u"0204444444"_s);
    AccountsScreen screen(company, path);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QVERIFY(screen.table()->showsEmptyState());
    QCOMPARE(screen.table()->emptyText(), empty);
    QCOMPARE(screen.page()->countCard()->value(), u"0"_s);
    QCOMPARE(screen.page()->totalCard()->value(), u"GH\u20B5 0.00"_s);
}

void TestCustomerAccounts::staffSeeOnlyCustomersTheyDealtWith()
{
    LiveCompany company;
    const qint64 theirs
        = addCustomer(company, u"Yaw Staff"_s, u"0205555555"_s, company.staff().accessToken);
    const qint64 others = addCustomer(company, u"Ama Admin"_s, u"0206666666"_s);
    company.addCustomerMoney(theirs, -10000);
    company.addCustomerMoney(others, -20000);

    AccountsScreen staff(company, u"/debtors"_s, LiveClient::As::Staff);
    QTRY_VERIFY_WITH_TIMEOUT(staff.loaded(), kLiveWait);
    QCOMPARE(staff.names(), QStringList{u"Yaw Staff"_s});

    AccountsScreen admin(company, u"/debtors"_s);
    QTRY_VERIFY_WITH_TIMEOUT(admin.loaded(), kLiveWait);
    // The administrator sees every debtor, and the staff member's customer, though added first, is
    // listed second.
    QCOMPARE(admin.names(), (QStringList{u"Ama Admin"_s, u"Yaw Staff"_s}));
}

void TestCustomerAccounts::moneyWithoutACustomerChoosesOne()
{
    LiveCompany company;
    addCustomer(company, u"Kojo Annan"_s, u"0204444444"_s);
    const qint64 owes = addCustomer(company, u"Efua Mensah"_s, u"0202222222"_s);
    company.addCustomerMoney(owes, -20000);
    AccountsScreen screen(company, u"/debtors"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(u"money"_s), Qt::LeftButton);
    QTRY_VERIFY(screen.page()->moneyDialog());
    MoneyDialog *dialog = screen.page()->moneyDialog();
    QCOMPARE(dialog->title(), u"Money to or from a customer"_s);
    Combobox *picker = dialog->customerPicker();
    QVERIFY(picker);
    // Once the live list arrives, both customers are offered, the settled one included. Recording
    // stays disabled until a customer is chosen.
    QTRY_COMPARE_WITH_TIMEOUT(picker->options().size(), 2, kLiveWait);
    QCOMPARE(picker->placeholderText(), u"Search customers"_s);
    QVERIFY(!dialog->recordButton()->isEnabled());

    picker->setFocus();
    // Typing a phone prefix filters the list, and only one customer's number starts with 0202.
    QTest::keyClicks(picker, u"0202"_s);
    QTRY_COMPARE(picker->listed().size(), 1);
    picker->chooseListed(0);
    QCOMPARE(dialog->title(), u"Money \u00B7 Efua Mensah"_s);
    auto *field = qobject_cast<FormField *>(picker->parentWidget());
    QVERIFY(field);
    // Choosing a customer shows their balance under the picker: -20000 pesewas reads as GH₵ 200.00
    // owed.
    QCOMPARE(field->message(), u"They owe GH\u20B5 200.00"_s);

    QTest::mouseClick(dialog->findChild<QRadioButton *>(u"customerPaysUs"_s), Qt::LeftButton);
    QTest::keyClicks(dialog->findChild<MoneyInput *>(u"moneyAmount"_s), u"50.00"_s);
    QCOMPARE(dialog->recordButton()->text(), u"Receive GH\u20B5 50.00"_s);
    // Receiving 50.00 from a customer who owes 200.00 leaves 150.00 owed, and the button names the
    // amount.
    QCOMPARE(dialog->afterThis()->text(), u"They owe GH\u20B5 150.00"_s);
    // Kept so the same request can be sent again after the dialog has recorded it.
    const QString requestId = dialog->requestId();
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // After recording, the dialog may be gone or merely closed, so either state passes.
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->moneyDialog() == nullptr
                                 || !screen.page()->moneyDialog()->isOpen(),
                             kLiveWait);
    QTRY_COMPARE_WITH_TIMEOUT(screen.page()->totalCard()->value(), u"GH\u20B5 150.00"_s, kLiveWait);

    const QJsonArray payments = customerOnServer(company, owes).value(u"payments"_s).toArray();
    QCOMPARE(payments.size(), 1);
    QCOMPARE(payments.at(0).toObject().value(u"direction"_s).toString(), u"from_customer"_s);
    // The 50.00 is stored as 5000 pesewas in the direction from the customer.
    QCOMPARE(payments.at(0).toObject().value(u"amountPesewas"_s).toInteger(), 5000);
    // The same request again records nothing more.
    const LiveReply repeat = company.post(u"/parties/payments"_s,
                                          {{"partyId", owes},
                                           {"date", QDate::currentDate().toString(Qt::ISODate)},
                                           {"direction", "from_customer"},
                                           {"amountPesewas", 5000},
                                           {"method", "cash"},
                                           {"requestId", requestId}},
                                          company.admin().accessToken);
    // A repeat with the same request id is still answered as a success, yet the server keeps a
    // single payment.
    QVERIFY(repeat.status == 200 || repeat.status == 201);
    QCOMPARE(customerOnServer(company, owes).value(u"payments"_s).toArray().size(), 1);
}

void TestCustomerAccounts::exportWritesTheSide()
{
    LiveCompany company;
    const qint64 owed = addCustomer(company, u"Kwame Asante"_s, u"0201111111"_s);
    const qint64 owes = addCustomer(company, u"Efua Mensah"_s, u"0202222222"_s);
    company.addCustomerMoney(owed, 125000);
    company.addCustomerMoney(owes, -30000);
    AccountsScreen screen(company, u"/creditors"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"out.csv"_s);
    QString proposed;
    // Answers the coming save dialog with the temporary path and stores the file name the screen
    // proposed.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kLiveWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"creditors.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes of the file are skipped before decoding, and rows are split on CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
    // Only the creditor is written, giving the header and one row with no line break after it.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             u"Customer no.,Name,Phone,Gold supplied (GHS),Money paid (GHS),We owe (GHS)"_s);
    // Only the end is matched, because the customer number at the start comes from the server. The
    // row shows no gold, -1250.00 paid and 1250.00 owed.
    QVERIFY2(lines.at(1).endsWith(u",Kwame Asante,0201111111,0.00,-1250.00,1250.00"_s),
             qPrintable(lines.at(1)));
}

QTEST_MAIN(TestCustomerAccounts)
#include "tst_customeraccounts.moc"
