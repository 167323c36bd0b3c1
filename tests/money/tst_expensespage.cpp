/*
 * End-to-end tests of the expenses screen against a live server: each test starts a LiveCompany,
 * opens /expenses in a LiveClient as admin or staff, waits for the table to load, then drives the
 * record dialog, the void confirmation and accessible names with simulated clicks and keys. Screen
 * wraps the client with lookups for the page, its table and the dialog's named child widgets. When
 * a test must see or shape what is sent, ExpenseGateway sits between client and server, forwarding
 * reads, recording each expense POST body and optionally answering one POST with a canned 400.
 * Results are checked both on screen and by asking the server directly with the admin's token.
 */
#include "money/expensespage.h"

#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/tablecells.h"
#include "core/lists/tabledelegate.h"
#include "core/router/router.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "core/ui/statcard.h"
#include "money/expensedialog.h"
#include "money/moneyroutes.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/forwardinggateway.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <mutex>
#include <optional>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds for waits that span a server round trip; quicker UI checks use QTRY's
// default.
constexpr int kWait = 20000;

RouteTable moneyRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerMoneyRoutes(routes);
    return routes;
}

// Passes the expenses screen's calls to the live server, keeps every expense body sent, and can
// refuse the next expense in the server's place.
class ExpenseGateway
{
public:
    // Forwards the GET paths the screen loads while it opens and lists expenses, and takes over
    // POST /expenses so each body can be recorded or refused.
    explicit ExpenseGateway(const QString &target)
        : m_gateway(target)
    {
        for (const QByteArray path : {"/auth/me", "/settings", "/expenses", "/users"})
            m_gateway.forward("GET", path);
        // The body is recorded before deciding, so a refused attempt still counts in bodies();
        // std::exchange clears the refusal, so only one POST is refused and the retry goes through
        // to the server.
        m_gateway.on("POST", "/expenses", [this](const CapturedRequest &request) {
            std::lock_guard lock(m_mutex);
            m_bodies.append(QJsonDocument::fromJson(request.body).object());
            if (m_refusal)
                return *std::exchange(m_refusal, std::nullopt);
            return m_gateway.pass(request);
        });
    }

    QString baseUrl() const { return m_gateway.baseUrl(); }
    // Arms a one-shot 400 answer with the given JSON body for the next expense POST.
    void refuseNext(const QByteArray &body)
    {
        std::lock_guard lock(m_mutex);
        m_refusal = CannedAnswer(400, body);
    }
    // Returns a copy taken under the lock, so callers can read it while the handler appends.
    QList<QJsonObject> bodies() const
    {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    ForwardingGateway m_gateway;
    // Guards m_refusal and m_bodies, which both the POST handler and the test touch; mutable so
    // the const bodies() can lock it.
    mutable std::mutex m_mutex;
    std::optional<CannedAnswer> m_refusal;
    QList<QJsonObject> m_bodies;
};

struct Screen
{
    // Tests that need a gateway pass its baseUrl so the client's calls go through it; the
    // constructor opens /expenses at once.
    Screen(LiveCompany &company, LiveClient::As who, const QString &baseUrl = {})
        : client(company, who, moneyRoutes(), baseUrl)
    {
        client.open(u"/expenses"_s);
    }

    // Null until the route has loaded, which is why tests first wait for page() before touching
    // the table.
    ExpensesPage *page() const { return qobject_cast<ExpensesPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // Null when no page or no dialog exists; tests wait for nullptr to know a save succeeded and
    // the dialog closed.
    ExpenseDialog *dialog() const { return page() ? page()->dialog() : nullptr; }
    QString cell(int row, int column) const
    {
        return table()->sourceModel()->index(row, column).data().toString();
    }
    // Returns -1 while placeholders are shown, so a wait for a row count cannot pass on the
    // loading model.
    int rows() const
    {
        return table()->showsPlaceholders() ? -1 : table()->sourceModel()->rowCount();
    }

    template<typename T>
    T *inDialog(const QString &name) const
    {
        return dialog() ? dialog()->findChild<T *>(name) : nullptr;
    }
    // Selects the current text first so the typed text replaces it; the QVERIFY2 message names the
    // missing field.
    void type(const QString &field, const QString &text) const
    {
        auto *edit = inDialog<QLineEdit>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Clicks the page's record button and requires the dialog to be open afterwards.
    void openDialog() const
    {
        QVERIFY(page()->recordButton());
        QTest::mouseClick(page()->recordButton(), Qt::LeftButton);
        QVERIFY(dialog() && dialog()->isOpen());
    }
    void fillIn(const QString &description, const QString &amount) const
    {
        type(u"expenseDescription"_s, description);
        type(u"expenseAmount"_s, amount);
    }
    // Only clicks Save; callers check whether the dialog closed or showed errors.
    void save() const { QTest::mouseClick(dialog()->saveButton(), Qt::LeftButton); }

    LiveClient client;
};

// Reads the server's list directly with the admin token, bypassing the screen; pageSize 100 covers
// every expense these tests create.
QJsonArray expensesOnServer(LiveCompany &company)
{
    return company.get(u"/expenses?pageSize=100"_s, company.admin().accessToken)
        .object()
        .value(u"items"_s)
        .toArray();
}

// Seeds an expense through the API as admin, dated today with category rent, method cash and a
// fresh requestId, and ends the whole run with qFatal if the status is not 201.
qint64 addOnServer(LiveCompany &company, const QString &description, qint64 amountPesewas)
{
    const LiveReply reply = company.post(u"/expenses"_s,
                                         {{"date", today()},
                                          {"category", "rent"},
                                          {"description", description},
                                          {"amountPesewas", amountPesewas},
                                          {"method", "cash"},
                                          {"requestId", QUuid::createUuid().toString()}},
                                         company.admin().accessToken);
    if (reply.status != 201)
        qFatal("recording an expense failed with status %d", reply.status);
    return reply.object().value(u"id"_s).toInteger();
}

} // namespace

class TestExpensesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsFromTheVault();
    void refusalGoesUnderItsFieldAndRetryKeepsRequest();
    void rulesStopTheSave_data();
    void rulesStopTheSave();
    void staffRecordsTodayFromOwnMoney();
    void voidsWithAReason();
    void everyControlIsNamedByItsLabel();
};

void TestExpensesPage::recordsFromTheVault()
{
    LiveCompany company;
    ExpenseGateway gateway(company.baseUrl());
    Screen screen(company, LiveClient::As::Admin, gateway.baseUrl());
    // Waits for the page to load and the empty table state before any interaction.
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    QCOMPARE(screen.table()->emptyText(), u"No expenses in this period."_s);
    QCOMPARE(screen.page()->spentCard()->value(), u"GH\u20B5 0.00"_s);
    // The admin's count card is noted as covering everyone's expenses.
    QCOMPARE(screen.page()->countCard()->note(), u"Everyone's"_s);

    screen.openDialog();
    QCOMPARE(screen.dialog()->title(), u"Record an expense"_s);
    // Opening the dialog puts focus in the description field, and an admin may change the date.
    QCOMPARE(QApplication::focusWidget(), screen.inDialog<QLineEdit>(u"expenseDescription"_s));
    QVERIFY(screen.inDialog<QDateEdit>(u"expenseDate"_s)->isEnabled());
    QCOMPARE(screen.inDialog<QLabel>(u"expenseDialogDescription"_s)->text(),
             u"It is paid out of the vault, and comes off the Financial report's net profit."_s);
    // Surrounding spaces are trimmed before sending, and "250" is sent as 25000 pesewas.
    screen.fillIn(u"  Fuel for the Obuasi trip "_s, u"250"_s);
    screen.save();

    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Expense recorded"_s));
    QCOMPARE(gateway.bodies().size(), 1);
    const QJsonObject sent = gateway.bodies().constFirst();
    QCOMPARE(sent.value(u"description"_s).toString(), u"Fuel for the Obuasi trip"_s);
    QCOMPARE(sent.value(u"amountPesewas"_s).toInteger(), 25000);
    // Category and method keep the new draft's defaults, and the date is today's.
    QCOMPARE(sent.value(u"category"_s).toString(), u"fuel"_s);
    QCOMPARE(sent.value(u"method"_s).toString(), u"cash"_s);
    QCOMPARE(sent.value(u"date"_s).toString(), today());
    QVERIFY2(!sent.contains(u"payee"_s), "an empty payee is left out");

    // Waits for the list to refresh after the save before reading cells.
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    // Column layout: 1 category label, 2 description, 3 paid-from text, 5 amount, 6 the void
    // action.
    QCOMPARE(screen.cell(0, 1), u"Fuel"_s);
    QCOMPARE(screen.cell(0, 2), u"Fuel for the Obuasi trip"_s);
    QCOMPARE(screen.cell(0, 3), u"Vault"_s);
    QCOMPARE(screen.cell(0, 5), u"GH\u20B5 250.00"_s);
    QCOMPARE(screen.cell(0, 6), u"Void"_s);
    QTRY_COMPARE(screen.page()->spentCard()->value(), u"GH\u20B5 250.00"_s);
    QCOMPARE(screen.page()->countCard()->value(), u"1"_s);

    // The next opening is a new attempt with a new request id.
    screen.openDialog();
    screen.fillIn(u"Assay of two bars"_s, u"80"_s);
    screen.save();
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QCOMPARE(gateway.bodies().size(), 2);
    // The second body carries a different requestId than the first.
    QVERIFY(gateway.bodies().at(1).value(u"requestId"_s).toString()
            != sent.value(u"requestId"_s).toString());
    // The server holds both expenses, so the second save was not treated as a repeat of the first.
    QCOMPARE(expensesOnServer(company).size(), 2);
}

void TestExpensesPage::refusalGoesUnderItsFieldAndRetryKeepsRequest()
{
    LiveCompany company;
    ExpenseGateway gateway(company.baseUrl());
    Screen screen(company, LiveClient::As::Admin, gateway.baseUrl());
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // The refusal's fields map uses the wire key amountPesewas, which the dialog matches to its
    // Amount field.
    gateway.refuseNext(R"({"code":"validation","message":"Check the amount.",)"
                       R"("fields":{"amountPesewas":"More than the vault holds"}})");

    screen.openDialog();
    // "1,200.50" with a thousands comma parses to 120050 pesewas.
    screen.fillIn(u"Generator repairs"_s, u"1,200.50"_s);
    screen.type(u"expensePayee"_s, u"Kumasi Electricals"_s);
    screen.save();
    QTRY_COMPARE_WITH_TIMEOUT(gateway.bodies().size(), 1, kWait);
    // The server's field error appears under Amount, the dialog stays open with Save enabled
    // again, and the typed payee is kept.
    QTRY_COMPARE(screen.dialog()->fields().field(u"amountPesewas"_s)->error(),
                 u"More than the vault holds"_s);
    QCOMPARE(screen.dialog()->fields().field(u"amountPesewas"_s)->label(), u"Amount"_s);
    QVERIFY(screen.dialog()->isOpen());
    QTRY_VERIFY(screen.dialog()->saveButton()->isEnabled());
    QCOMPARE(screen.inDialog<QLineEdit>(u"expensePayee"_s)->text(), u"Kumasi Electricals"_s);
    // The refused request never reached the server.
    QVERIFY(expensesOnServer(company).isEmpty());

    // Retrying from the same open dialog reuses the first attempt's requestId, and this time the
    // gateway passes it on.
    screen.save();
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QCOMPARE(gateway.bodies().size(), 2);
    QCOMPARE(gateway.bodies().at(1).value(u"requestId"_s),
             gateway.bodies().at(0).value(u"requestId"_s));
    QCOMPARE(gateway.bodies().at(1).value(u"payee"_s).toString(), u"Kumasi Electricals"_s);
    QCOMPARE(gateway.bodies().at(1).value(u"amountPesewas"_s).toInteger(), 120050);
    QCOMPARE(expensesOnServer(company).size(), 1);
}

// Columns: the typed inputs, the field key expected to show the error, and its message.
void TestExpensesPage::rulesStopTheSave_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    // " ab " trims to two characters, below the three-character minimum.
    QTest::addRow("two characters said")
        << u" ab "_s << QString() << u"10"_s << u"description"_s << u"Say what it was for"_s;
    QTest::addRow("payee of 121 characters")
        << u"Rent for March"_s << QString(121, u'x') << u"10"_s << u"payee"_s
        << u"Keep who was paid to 120 characters or fewer"_s;
    QTest::addRow("no amount") << u"Rent for March"_s << QString() << QString()
                               << u"amountPesewas"_s << u"Enter an amount"_s;
    // An amount of 0.00 is treated the same as no amount.
    QTest::addRow("amount of nothing") << u"Rent for March"_s << QString() << u"0.00"_s
                                       << u"amountPesewas"_s << u"Enter an amount"_s;
}

void TestExpensesPage::rulesStopTheSave()
{
    QFETCH(QString, description);
    QFETCH(QString, payee);
    QFETCH(QString, amount);
    QFETCH(QString, field);
    QFETCH(QString, message);

    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    screen.openDialog();
    screen.fillIn(description, amount);
    screen.type(u"expensePayee"_s, payee);
    // These rules are checked on the client: the error is read straight after the click without
    // waiting, and nothing reaches the server.
    screen.save();
    QCOMPARE(screen.dialog()->fields().field(field)->error(), message);
    QVERIFY(screen.dialog()->isOpen());
    QVERIFY(expensesOnServer(company).isEmpty());
}

void TestExpensesPage::staffRecordsTodayFromOwnMoney()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Staff);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // A staff user's count card is noted as covering only their own expenses.
    QCOMPARE(screen.page()->countCard()->note(), u"Yours"_s);

    screen.openDialog();
    auto *date = screen.inDialog<QDateEdit>(u"expenseDate"_s);
    // For staff the date control is disabled and fixed to today, with the field message explaining
    // why.
    QVERIFY(!date->isEnabled());
    QCOMPARE(date->date().toString(u"yyyy-MM-dd"_s), today());
    QCOMPARE(screen.dialog()->fields().field(u"date"_s)->message(), u"Today only"_s);
    QCOMPARE(screen.inDialog<QLabel>(u"expenseDialogDescription"_s)->text(),
             u"It is paid out of the money you are holding, and comes off the Financial "
             u"report's net profit."_s);
    screen.fillIn(u"Water for the office"_s, u"15"_s);
    screen.save();
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);

    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    // Column 4 holds the recorder's name, and the paid-from column shows that name followed by "'s
    // money".
    const QString recorder = screen.cell(0, 4);
    QVERIFY(!recorder.isEmpty());
    QCOMPARE(screen.cell(0, 3), recorder + u"'s money"_s);
    // Staff get no void action in column 6.
    QVERIFY2(screen.cell(0, 6).isEmpty(), "staff may not void");
    const QJsonArray onServer = expensesOnServer(company);
    QCOMPARE(onServer.size(), 1);
    // The server stores paidFrom as staff for this expense.
    QCOMPARE(onServer.at(0).toObject().value(u"paidFrom"_s).toString(), u"staff"_s);
}

void TestExpensesPage::voidsWithAReason()
{
    LiveCompany company;
    // Two seeded expenses of 150000 and 40000 pesewas give the 1,900.00 total checked below.
    addOnServer(company, u"Office rent"_s, 150000);
    addOnServer(company, u"Security for March"_s, 40000);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);
    QTRY_COMPARE(screen.page()->spentCard()->value(), u"GH\u20B5 1,900.00"_s);
    // Row order is not assumed; the row showing the rent expense is found by its description.
    int row = screen.cell(0, 2) == u"Office rent"_s ? 0 : 1;

    DataTable *table = screen.table();
    // The action cell carries TableLinkRole data, marking it as a clickable link.
    const QModelIndex action = table->model()->index(row, 6);
    QVERIFY(action.data(TableLinkRole).isValid());
    const QRect rect = table->visualRect(action);
    // Clicks just inside the cell's left padding at its vertical centre, so the click lands on the
    // link text the delegate draws.
    QTest::mouseClick(table->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(rect.left() + TableDelegate::padding(1.0) + 2, rect.center().y()));
    ConfirmDialog *confirm = screen.page()->voidConfirmation();
    QVERIFY(confirm && confirm->isOpen());
    QCOMPARE(confirm->title(), u"Void Office rent?"_s);
    // The confirm button stays disabled until a reason has been typed.
    QVERIFY(!confirm->confirmButton()->isEnabled());
    QCOMPARE(confirm->confirmButton()->text(), u"Void expense"_s);
    QTest::keyClicks(confirm->reasonEdit(), u"Entered twice"_s);
    QVERIFY(confirm->confirmButton()->isEnabled());
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->voidConfirmation() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Expense voided"_s));
    // The total drops to 400.00, the remaining 40000 pesewas, while the count stays at 2 because a
    // voided expense stays on the list.
    QTRY_COMPARE_WITH_TIMEOUT(screen.page()->spentCard()->value(), u"GH\u20B5 400.00"_s, kWait);
    QCOMPARE(screen.page()->countCard()->value(), u"2"_s);
    // The row is found again because the list reloaded after the void.
    row = screen.cell(0, 2) == u"Office rent"_s ? 0 : 1;
    QCOMPARE(screen.cell(row, 6), u"Voided"_s);
    // The voided row shows a "Voided" badge and a struck-through description, while the other row
    // stays plain.
    QVERIFY(table->model()->index(row, 6).data(CellBadgeRole).isValid());
    const auto styleOf = [table](int at) {
        return table->model()->index(at, 2).data(CellTextStyleRole).value<CellTextStyle>();
    };
    QCOMPARE(styleOf(row), CellTextStyle::StruckThrough);
    QCOMPARE(styleOf(1 - row), CellTextStyle::Plain);
}

void TestExpensesPage::everyControlIsNamedByItsLabel()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() && screen.table()->showsEmptyState(), kWait);
    // checkNames gathers each control's accessible name and a list of wrong ones; wrong must be
    // empty and the names must include each visible label.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name :
         {u"Record expense"_s, u"Search expenses"_s, u"Category"_s, u"Recorded by"_s}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }
    screen.openDialog();
    // The same check runs on the open dialog's form fields.
    const NameCheck dialog = checkNames(screen.dialog());
    QVERIFY2(dialog.wrong.isEmpty(), qPrintable(dialog.wrong.join(u'\n')));
    for (const QString &name : {u"What it was for"_s, u"Paid to (optional)"_s, u"Amount"_s})
        QVERIFY2(dialog.names.contains(name), qPrintable(dialog.names.join(u'|')));
}

// QTEST_MAIN supplies main(), and the .moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestExpensesPage)
#include "tst_expensespage.moc"
