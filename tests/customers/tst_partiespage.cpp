/*
 * Drives the customers register page end to end. Most tests start a LiveCompany server, add
 * customers through its API with addOnServer, open the page as the administrator through Register,
 * and act through the widgets. They then check both what the table shows and what namesOnServer
 * reads back. Register reaches the page, its table and the open CustomerDialog through the
 * client's router, so each accessor is null until the page is routed in, and tests wait with
 * QTRY_* for up to kWait. FailingRegister answers from a scripted server instead, so a failed read
 * and its retry can be forced. In the table's source model, column 0 holds the customer number, 1
 * the name, 3 the location, 4 the email and 5 the account text.
 */
#include "customers/partiespage.h"

#include "core/appcontext.h"
#include "core/export/exportbutton.h"
#include "core/frame/appview.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/lists/readerrorview.h"
#include "core/lists/tablecells.h"
#include "core/lists/tabledelegate.h"
#include "core/router/placeholderpage.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/formfield.h"
#include "customers/customerdialog.h"
#include "customers/customerroutes.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/liveserver.h"
#include "tests/support/routerclient.h"
#include "tests/support/savedialog.h"
#include "tests/support/scriptedclient.h"
#include "tests/support/standinroutes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Timeout in milliseconds for every QTRY_* wait on the live server.
constexpr int kWait = 20000;

RouteTable customerRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerCustomerRoutes(routes);
    return routes;
}

// The customers as the server lists them, by name.
QStringList namesOnServer(LiveCompany &company)
{
    // A page size of 100 is above any count these tests add, 26 at most, so one reply holds every
    // customer. The list is sorted so that server order does not matter.
    const LiveReply reply
        = company.get(QStringLiteral("/parties?pageSize=100"), company.admin().accessToken);
    QStringList names;
    for (const QJsonValue &item : reply.object().value(QStringLiteral("items")).toArray())
        names << item.toObject().value(QStringLiteral("name")).toString();
    names.sort();
    return names;
}

qint64 addOnServer(LiveCompany &company, const QString &name, const QString &phone)
{
    const LiveReply reply = company.post(QStringLiteral("/parties"),
                                         {{"name", name}, {"phone", phone}},
                                         company.admin().accessToken);
    // Either success status is accepted. Any other status ends the run, because later steps rely
    // on the returned id.
    if (reply.status != 201 && reply.status != 200)
        qFatal("adding a customer failed with status %d", reply.status);
    return reply.object().value(QStringLiteral("id")).toInteger();
}

// The register signed in as the administrator, with its rows on screen.
struct Register
{
    // Signs in as the administrator and opens the given address at once; by default this is the
    // register.
    explicit Register(LiveCompany &company, const QString &location = QStringLiteral("/customers"))
        : client(company, LiveClient::As::Admin, customerRoutes())
    {
        client.open(location);
    }

    // Null while the router shows no page, or a page of another type.
    PartiesPage *page() const { return qobject_cast<PartiesPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // Null when no page is shown or no dialog is open. The tests rely on this becoming null once a
    // saved or cancelled dialog closes.
    CustomerDialog *dialog() const { return page() ? page()->dialog() : nullptr; }

    QStringList shownNames() const
    {
        QStringList names;
        // While placeholder rows are shown, a single marker is returned, so a QTRY_COMPARE keeps
        // waiting instead of matching an early empty list.
        if (table()->showsPlaceholders())
            return {QStringLiteral("<loading>")};
        QAbstractItemModel *model = table()->sourceModel();
        // Reads the name column and sorts the result, so comparisons do not depend on row order.
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        names.sort();
        return names;
    }

    template<typename T>
    T *inDialog(const QString &name) const
    {
        return dialog() ? dialog()->findChild<T *>(name) : nullptr;
    }

    // Selects everything first, so the typed text replaces what the field held. A failed QVERIFY2
    // returns from this helper only, though the failure is still recorded for the test.
    void type(const QString &field, const QString &text) const
    {
        auto *edit = inDialog<QLineEdit>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    LiveClient client;
};

// The register against a scripted server whose first customers read fails and whose later ones
// answer with one customer.
struct FailingRegister : SignedInFirst, ScriptedClient
{
    // Base classes are built in declaration order, so signedIn exists before ScriptedClient takes
    // its address; view comes after both and can use router.
    FailingRegister()
        : SignedInFirst(Role::Admin, false)
        , ScriptedClient(customerRoutes(), {.signedIn = &signedIn})
        , view(router)
    {
        server.on("GET", "/settings", CannedAnswer(200, "{}"));
        // reads counts every customers request. The first gets a 500 whose message the page must
        // show, and each later one gets a page with one customer.
        server.on("GET", "/parties", [this](const CapturedRequest &) {
            if (++reads == 1)
                return CannedAnswer(
                    500, R"({"code":"internal","message":"The customers could not be read."})");
            return CannedAnswer(200,
                                R"({"items":[{"id":7,"code":"Z73K-P3SR-M","name":"Abena Asante",)"
                                R"("phone":"0201234567","balancePesewas":0}],)"
                                R"("total":1,"page":1,"pageSize":25})");
        });
        // The router starts only after the handlers are set, so the page's first read meets the
        // failing answer.
        router.start(context, Location::parse(QStringLiteral("/customers")));
        // The view is shown so that isVisible on its widgets can become true; a widget inside a
        // hidden window always reports false.
        view.resize(1100, 800);
        view.show();
    }

    PartiesPage *page() const { return qobject_cast<PartiesPage *>(router.page()); }

    std::atomic<int> reads = 0;
    AppView view;
};

} // namespace

class TestPartiesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addsCustomer();
    void rulesKeepTheDialogOpen_data();
    void rulesKeepTheDialogOpen();
    void duplicateAlertThenSaveAgain();
    void newInAddressOpensDialogOnce();
    void searchAndBalanceFilter();
    void rowAndLinkOpenTheCustomer();
    void pagesOfTwentyFive();
    void exportWritesWhatMatches();
    void editingNeverChecksDuplicates();
    void everyControlIsNamedByItsLabel();
    void failedReadOffersTryAgain();
};

void TestPartiesPage::addsCustomer()
{
    LiveCompany company;
    Register screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    // A new company has no customers, so the loaded table shows its empty state.
    QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);
    QCOMPARE(screen.table()->emptyText(), QStringLiteral("No one matches."));

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(QStringLiteral("addCustomer")),
                      Qt::LeftButton);
    QVERIFY(screen.dialog() && screen.dialog()->isOpen());
    QCOMPARE(screen.dialog()->title(), QStringLiteral("New customer"));
    // Opening the dialog puts focus in the name field.
    QCOMPARE(QApplication::focusWidget(),
             screen.inDialog<QLineEdit>(QStringLiteral("customerName")));
    // The name is typed with surrounding spaces; the server later holds it trimmed.
    screen.type(QStringLiteral("customerName"), QStringLiteral("  Abena Darko "));
    screen.type(QStringLiteral("customerPhone"), QStringLiteral("+233 24 555 0101"));
    screen.type(QStringLiteral("customerLocation"), QStringLiteral("Obuasi"));
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);

    // A successful save closes the dialog and shows the "Added" notice.
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(QStringLiteral("Added")));
    QCOMPARE(namesOnServer(company), QStringList{QStringLiteral("Abena Darko")});
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Abena Darko")}, kWait);
    const QAbstractItemModel *model = screen.table()->sourceModel();
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("Obuasi"));
    // The email was left empty and shows as a dash; a new customer's account is Settled.
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("\u2014"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("Settled"));
}

void TestPartiesPage::rulesKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addRow("short name") << "A"
                                << "0200000"
                                << ""
                                << "name"
                                << "Enter a name";
    QTest::addRow("no phone") << "Yaw Boateng"
                              << "   "
                              << ""
                              << "phone"
                              << "Enter a phone number";
    QTest::addRow("short phone") << "Yaw Boateng"
                                 << "020-00"
                                 << ""
                                 << "phone"
                                 << "Enter a valid phone number";
    QTest::addRow("email without dot") << "Yaw Boateng"
                                       << "0200000"
                                       << "yaw@mail"
                                       << "email"
                                       << "Enter a valid email";
}

void TestPartiesPage::rulesKeepTheDialogOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, field);
    QFETCH(QString, message);
    LiveCompany company;
    Register screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    // Opens the dialog directly instead of through the button.
    screen.page()->openNewCustomer();
    screen.type(QStringLiteral("customerName"), name);
    screen.type(QStringLiteral("customerPhone"), phone);
    screen.type(QStringLiteral("customerEmail"), email);
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);

    // Each field's FormField is named after it with "Field" added, for example phoneField.
    auto *formField = screen.inDialog<FormField>(field + QStringLiteral("Field"));
    QVERIFY(formField);
    QCOMPARE(formField->error(), message);
    QVERIFY(screen.dialog()->isOpen());
    // The dialog stays open with its button still reading Save, and nothing reached the server.
    QCOMPARE(screen.dialog()->saveButton()->text(), QStringLiteral("Save"));
    QVERIFY(namesOnServer(company).isEmpty());
}

void TestPartiesPage::duplicateAlertThenSaveAgain()
{
    LiveCompany company;
    // An existing name one letter short of the one typed below.
    addOnServer(company, QStringLiteral("Riverside Trader"), QStringLiteral("0244000001"));
    Register screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    screen.page()->openNewCustomer();
    screen.type(QStringLiteral("customerName"), QStringLiteral("Riverside Traders"));
    screen.type(QStringLiteral("customerPhone"), QStringLiteral("0244000002"));
    // Pressed at once: the check waits for the customer options if they are still on their way.
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);

    QLabel *alert = screen.dialog()->duplicateAlert();
    // The alert appears once the check has run. The server still holds only the existing name, so
    // the first press sent nothing.
    QTRY_VERIFY_WITH_TIMEOUT(alert->isVisible(), kWait);
    QCOMPARE(alert->text(),
             QStringLiteral("<b>Possible duplicate.</b> Similar records: Riverside Trader. Press "
                            "Save again to add anyway, or change the name."));
    QCOMPARE(namesOnServer(company), QStringList{QStringLiteral("Riverside Trader")});

    // A second press on the same dialog adds the customer anyway.
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QCOMPARE(
        namesOnServer(company),
        (QStringList{QStringLiteral("Riverside Trader"), QStringLiteral("Riverside Traders")}));

    // A dialog opened anew checks again.
    screen.page()->openNewCustomer();
    QVERIFY(!screen.dialog()->duplicateAlert()->isVisible());
    screen.type(QStringLiteral("customerName"), QStringLiteral("riverside traders."));
    screen.type(QStringLiteral("customerPhone"), QStringLiteral("0244000003"));
    // Waiting for the cache's reads to finish ensures the options include the customer just added.
    // The check can then run at the click, and the alert is verified without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(screen.client.cache.readsInFlight() == 0, kWait);
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);
    QVERIFY(screen.dialog()->duplicateAlert()->isVisible());
    QVERIFY(screen.dialog()->duplicateAlert()->text().contains(
        QStringLiteral("Similar records: Riverside Trader, Riverside Traders.")));
}

void TestPartiesPage::newInAddressOpensDialogOnce()
{
    LiveCompany company;
    // The new=1 parameter opens the dialog, and the router drops it from the address. Coming back
    // to the page later does not open the dialog again.
    Register screen(company, QStringLiteral("/customers?new=1"));
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() != nullptr, kWait);
    QVERIFY(screen.dialog()->isOpen());
    QCOMPARE(screen.client.router.location().toString(), QStringLiteral("/customers"));
    screen.dialog()->reject();
    QTRY_VERIFY(screen.dialog() == nullptr);

    screen.client.router.navigate(QStringLiteral("/overview"));
    // back returns true when there was a page to return to.
    QVERIFY(screen.client.router.back());
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    QCOMPARE(screen.client.router.location().toString(), QStringLiteral("/customers"));
    QVERIFY(screen.dialog() == nullptr);
}

void TestPartiesPage::searchAndBalanceFilter()
{
    LiveCompany company;
    const qint64 owed = addOnServer(company, QStringLiteral("Kwame Asante"), "0201111111");
    const qint64 owes = addOnServer(company, QStringLiteral("Efua Mensah"), "0202222222");
    addOnServer(company, QStringLiteral("Kojo Annan"), QStringLiteral("0203333333"));
    company.addCustomerMoney(owed, 125000); // paid back more than supplied: we owe them
    company.addCustomerMoney(owes, -30000); // paid ahead of gold: they owe
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames(),
                              (QStringList{QStringLiteral("Efua Mensah"),
                                           QStringLiteral("Kojo Annan"),
                                           QStringLiteral("Kwame Asante")}),
                              kWait);
    // Three customers give the plural "records".
    QCOMPARE(screen.page()->panel()->countText(), QStringLiteral("3 records"));

    const QAbstractItemModel *model = screen.table()->sourceModel();
    QStringList accounts;
    for (int row = 0; row < model->rowCount(); ++row)
        accounts << model->index(row, 5).data().toString();
    accounts.sort();
    QCOMPARE(accounts,
             (QStringList{QStringLiteral("Settled"),
                          QStringLiteral("They owe 300.00"),
                          QStringLiteral("We owe 1,250.00")}));

    // Down on the focused combo box selects the next option. The settled customer drops out of the
    // list.
    QComboBox *balance = screen.page()->balanceFilter();
    balance->setFocus();
    QTest::keyClick(balance, Qt::Key_Down);
    QCOMPARE(balance->currentText(), QStringLiteral("Only those who still owe"));
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(),
        (QStringList{QStringLiteral("Efua Mensah"), QStringLiteral("Kwame Asante")}),
        kWait);

    // The search is added on top of the balance filter, leaving one customer, and the count turns
    // singular.
    QTest::keyClicks(screen.page()->panel()->searchField(), QStringLiteral("efua"));
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Efua Mensah")}, kWait);
    QCOMPARE(screen.page()->panel()->countText(), QStringLiteral("1 record"));

    // keyClicks appends to the text already in the field, so the search becomes "efuazzz" and
    // matches no one.
    QTest::keyClicks(screen.page()->panel()->searchField(), QStringLiteral("zzz"));
    QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);
}

void TestPartiesPage::rowAndLinkOpenTheCustomer()
{
    LiveCompany company;
    const qint64 id
        = addOnServer(company, QStringLiteral("Ama Serwaa"), QStringLiteral("0204444444"));
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Ama Serwaa")}, kWait);
    DataTable *table = screen.table();
    const QString path = QStringLiteral("/customers/%1").arg(id);
    // A click on the name cell activates the row and opens the customer's own page.
    const QRect name = table->visualRect(table->model()->index(0, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
    QTRY_COMPARE(screen.client.router.location().path(), path);
    QVERIFY(screen.client.router.back());
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Ama Serwaa")}, kWait);

    const QModelIndex number = screen.table()->model()->index(0, 0);
    // The number column carries a link role. A click just inside the cell padding lands on the
    // link text, so it raises linkActivated rather than rowActivated and still opens the same
    // page.
    QVERIFY(number.data(TableLinkRole).isValid());
    const QRect link = screen.table()->visualRect(number);
    QSignalSpy links(screen.table(), &DataTable::linkActivated);
    QSignalSpy rows(screen.table(), &DataTable::rowActivated);
    QTest::mouseClick(screen.table()->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(link.left() + TableDelegate::padding(1.0) + 2, link.center().y()));
    QTRY_COMPARE(screen.client.router.location().path(), path);
    QCOMPARE(links.count(), 1);
    QCOMPARE(rows.count(), 0);
}

void TestPartiesPage::pagesOfTwentyFive()
{
    LiveCompany company;
    // Twenty-six customers with two-digit numbers, so 25 fill the first page and 1 the second.
    for (int n = 1; n <= 26; ++n)
        addOnServer(company,
                    QStringLiteral("Customer %1").arg(n, 2, 10, QLatin1Char('0')),
                    QStringLiteral("02000000%1").arg(n, 2, 10, QLatin1Char('0')));
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 25, kWait);
    ListPanel *panel = screen.page()->panel();
    QVERIFY(panel->pager()->isVisible());
    QCOMPARE(panel->pager()->pageText(), QStringLiteral("Page 1 of 2"));
    QCOMPARE(panel->footerText(), QStringLiteral("Showing 25 of 26 records"));

    QPushButton *next = nullptr;
    // The pager's Next button is found by its text.
    for (auto *button : panel->pager()->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Next"))
            next = button;
    }
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 1, kWait);
    QCOMPARE(panel->pager()->pageText(), QStringLiteral("Page 2 of 2"));
    QCOMPARE(panel->footerText(), QStringLiteral("Showing 1 of 26 records"));

    // A new search starts again from the first page.
    QTest::keyClicks(panel->searchField(), QStringLiteral("Customer 2"));
    // "Customer 2" matches 20 to 26, seven names on one page, so the pager is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 7, kWait);
    QVERIFY(!panel->pager()->isVisible());
}

void TestPartiesPage::exportWritesWhatMatches()
{
    LiveCompany company;
    const qint64 owes = addOnServer(company, QStringLiteral("Efua Mensah"), "0202222222");
    addOnServer(company, QStringLiteral("Kojo Annan"), QStringLiteral("0203333333"));
    company.addCustomerMoney(owes, -30000);
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 2, kWait);
    QComboBox *balance = screen.page()->balanceFilter();
    balance->setFocus();
    QTest::keyClick(balance, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Efua Mensah")}, kWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("customers.csv"));
    QString proposed;
    // The next save dialog returns path, and the file name the page proposed is stored in
    // proposed.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("customers.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // the byte order mark spreadsheets look for
    // The three byte-order-mark bytes are skipped before splitting on CRLF. Two lines, the header
    // and one row, show that the export follows the filter and ends without a trailing line break.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             QStringLiteral("Customer no.,Name,Phone,Location,Email,Gold supplied (GHS),Paid "
                            "(GHS),Balance (GHS),Lots"));
    // The row starts with the customer number, which is not checked. Location and email are empty.
    // The balance keeps its sign here, -300.00, unlike the table's wording.
    QVERIFY2(
        lines.at(1).endsWith(QStringLiteral(",Efua Mensah,0202222222,,,0.00,300.00,-300.00,0")),
        qPrintable(lines.at(1)));
}

void TestPartiesPage::editingNeverChecksDuplicates()
{
    LiveCompany company;
    const qint64 id
        = addOnServer(company, QStringLiteral("Hill Mining"), QStringLiteral("0205555555"));
    addOnServer(company, QStringLiteral("Mill Minings"), QStringLiteral("0206666666"));
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 2, kWait);
    const Customer customer = Customer::fromJson(
        company.get(QStringLiteral("/parties/%1").arg(id), company.admin().accessToken).object());

    // Built directly with a stored customer, which makes it an edit dialog, and parented to the
    // page; start() opens it.
    auto *dialog = new CustomerDialog(screen.client.context, customer, screen.page());
    dialog->start();
    QCOMPARE(dialog->title(), QStringLiteral("Edit details"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("customerName"));
    QCOMPARE(name->text(), QStringLiteral("Hill Mining"));
    QCOMPARE(QApplication::focusWidget(), name);
    auto *phone = dialog->findChild<QLineEdit *>(QStringLiteral("customerPhone"));
    phone->selectAll();
    QTest::keyClicks(phone, QStringLiteral("0207777777"));
    QSignalSpy saved(dialog, &CustomerDialog::saved);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The other customer's name is within two edits of this one, yet the alert stays hidden,
    // because edits never check.
    QVERIFY(!dialog->duplicateAlert()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWait);
    QVERIFY(screen.client.noticeTexts().contains(QStringLiteral("Details saved")));
    QCOMPARE(company.get(QStringLiteral("/parties/%1").arg(id), company.admin().accessToken)
                 .object()
                 .value(QStringLiteral("phone"))
                 .toString(),
             QStringLiteral("0207777777"));
}

// The register and its dialog read by an assistive tool: every control is named by its label.
void TestPartiesPage::everyControlIsNamedByItsLabel()
{
    LiveCompany company;
    addOnServer(company, QStringLiteral("Abena Darko"), QStringLiteral("0245550101"));
    Register screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), QStringList{QStringLiteral("Abena Darko")}, kWait);

    // checkNames lists every control not named by its label in wrong, and every name it found in
    // names.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name : {QStringLiteral("Add customer"),
                                QStringLiteral("Search name, number or phone"),
                                QStringLiteral("Balance"),
                                QStringLiteral("Customer since")}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(QStringLiteral("addCustomer")),
                      Qt::LeftButton);
    QVERIFY(screen.dialog() && screen.dialog()->isOpen());
    const NameCheck dialog = checkNames(screen.dialog());
    QVERIFY2(dialog.wrong.isEmpty(), qPrintable(dialog.wrong.join(u'\n')));
    // The dialog's close control must be named Close.
    QVERIFY2(dialog.names.contains(QStringLiteral("Close")), qPrintable(dialog.names.join(u'|')));
}

// A failed read shows its message and "Try again" instead of "Loading…"; trying again reads again.
void TestPartiesPage::failedReadOffersTryAgain()
{
    FailingRegister screen;
    ListPanel *panel = screen.page()->panel();
    // The message from the failed reply is shown in place of the table, and the count is empty.
    QTRY_COMPARE(panel->errorText(), QStringLiteral("The customers could not be read."));
    QVERIFY(!panel->table()->isVisible());
    QVERIFY(panel->countText().isEmpty());
    auto *retry = panel->findChild<QPushButton *>(QStringLiteral("tryAgain"));
    QVERIFY(retry && retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Try again"));

    // Trying again reads once more. The second answer fills the table and hides the button, and
    // reads reaching 2 shows that exactly one more read was made.
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(panel->table()->isVisible());
    QCOMPARE(panel->errorText(), QString());
    QVERIFY(!retry->isVisible());
    QTRY_COMPARE(panel->countText(), QStringLiteral("1 record"));
    QCOMPARE(panel->table()->sourceModel()->index(0, 1).data().toString(),
             QStringLiteral("Abena Asante"));
    QCOMPARE(screen.reads.load(), 2);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestPartiesPage)
#include "tst_partiespage.moc"
