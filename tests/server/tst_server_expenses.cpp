/*
 * Tests the expense endpoints end to end: recording, validation, voiding, repeated requests and
 * listing. Each slot creates its own company through the harness, so counts and balances start at
 * zero. The helpers build a valid body (expense), post it and demand 201 (record), or list and
 * demand 200 (list). Each slot checks the JSON replies and also the money that a Ledger reads
 * straight from the server's database. Which money account an expense draws on depends on the
 * recorder's role and the payment method, as laid out in the first data table.
 */
#include "server/books/ledger.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerExpenses : public QObject
{
    Q_OBJECT

public:
    explicit TestServerExpenses(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void paidFromWhereTheRecorderWorks_data();
    void paidFromWhereTheRecorderWorks();
    void rules_data();
    void rules();
    void voidPutsTheMoneyBack();
    void repeatedRequestRecordsOnce();
    void listFiltersPagingAndScope();

private:
    ServerHarness &h() { return *m_harness; }
    // Ledger and companyOf read this database directly, bypassing the HTTP layer.
    Database &db() { return h().server().database(); }
    QString today() const;
    qint64 companyOf(const Account &account);
    QJsonObject expense(const QString &description,
                        qint64 amount,
                        const QString &method = QStringLiteral("cash"));
    QJsonObject record(const Account &by, const QJsonObject &body);
    QJsonObject list(const Account &by, const QString &query = {});

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

// Builds the date from the harness clock in UTC, so it follows any clock the harness sets rather
// than wall time, as YYYY-MM-DD.
QString TestServerExpenses::today() const
{
    return QDateTime::fromMSecsSinceEpoch(m_harness->clock().nowMs(), Qt::UTC)
        .date()
        .toString(Qt::ISODate);
}

// The Ledger is keyed by company id, which is read straight from the users table for the given
// account.
qint64 TestServerExpenses::companyOf(const Account &account)
{
    return db()
        .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {account.id})
        .toLongLong();
}

// Returns a valid fuel expense dated today. A fresh requestId is made on each call, so separate
// calls are separate requests.
QJsonObject
TestServerExpenses::expense(const QString &description, qint64 amount, const QString &method)
{
    return {{"date", today()},
            {"category", "fuel"},
            {"description", description},
            {"amountPesewas", amount},
            {"method", method},
            {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}};
}

QJsonObject TestServerExpenses::record(const Account &by, const QJsonObject &body)
{
    const Reply reply = h().post(QStringLiteral("/expenses"), body, by.accessToken);
    // qFatal ends the run on anything but 201 and prints the reply body.
    if (reply.status != 201)
        qFatal("recording an expense failed: %s", reply.body.constData());
    return reply.object();
}

QJsonObject TestServerExpenses::list(const Account &by, const QString &query)
{
    // The query goes after the question mark, and an empty query leaves a bare "/expenses?".
    const Reply reply = h().get(QStringLiteral("/expenses?") + query, by.accessToken);
    if (reply.status != 200)
        qFatal("listing expenses failed: %s", reply.body.constData());
    return reply.object();
}

void TestServerExpenses::paidFromWhereTheRecorderWorks_data()
{
    // The columns are the recorder's role, the payment method, the paidFrom value the reply must
    // report, and the ledger balance field that must drop.
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("paidFrom");
    QTest::addColumn<QString>("account");
    // Managers always pay from the vault, but the ledger account follows the method: cash hits
    // vault, bank hits bank, and mobile money hits mobile_money.
    QTest::addRow("manager, cash") << "manager"
                                   << "cash"
                                   << "vault"
                                   << "vault";
    QTest::addRow("manager, bank") << "manager"
                                   << "bank"
                                   << "vault"
                                   << "bank";
    QTest::addRow("manager, mobile money") << "manager"
                                           << "mobile_money"
                                           << "vault"
                                           << "mobile_money";
    // Supervisors and staff pay from their own staff holding whatever the method, so even the
    // staff bank row debits the staff balance.
    QTest::addRow("supervisor, cash") << "supervisor"
                                      << "cash"
                                      << "staff"
                                      << "staff";
    QTest::addRow("staff, bank") << "staff"
                                 << "bank"
                                 << "staff"
                                 << "staff";
}

void TestServerExpenses::paidFromWhereTheRecorderWorks()
{
    QFETCH(QString, role);
    QFETCH(QString, method);
    QFETCH(QString, paidFrom);
    QFETCH(QString, account);
    const Account admin = h().newCompany(QStringLiteral("expensefrom"));
    const Account person = h().addPerson(admin, role, QStringLiteral("Abena Recorder"));
    // The padded description and payee check that the stored text is trimmed.
    QJsonObject body = expense(QStringLiteral("  Fuel for the Obuasi trip "), 12'345, method);
    body.insert("payee", "  Star Oil ");
    body.insert("category", "transport");

    // A snapshot of the audit row count, so exactly one new audit entry can be asserted.
    const qint64 logged = h().count(QStringLiteral("audit_log"));
    const QJsonObject recorded = record(person, body);
    QCOMPARE(recorded.value("description").toString(), QStringLiteral("Fuel for the Obuasi trip"));
    QCOMPARE(recorded.value("payee").toString(), QStringLiteral("Star Oil"));
    QCOMPARE(recorded.value("category").toString(), QStringLiteral("transport"));
    QCOMPARE(recorded.value("date").toString(), today());
    QCOMPARE(recorded.value("method").toString(), method);
    QCOMPARE(recorded.value("paidFrom").toString(), paidFrom);
    QCOMPARE(recorded.value("amountPesewas").toInteger(), 12'345);
    QCOMPARE(recorded.value("createdByName").toString(), QStringLiteral("Abena Recorder"));
    QVERIFY(recorded.value("voidedAt").isNull());
    // The generated reference is 9 characters long.
    QCOMPARE(recorded.value("reference").toString().size(), 9);
    QCOMPARE(h().count(QStringLiteral("audit_log")), logged + 1);

    Ledger ledger(db(), h().clock());
    const MoneyBalances balances = ledger.balances(companyOf(admin));
    // The total across all accounts falls by exactly 12'345, so one account is debited and nothing
    // else moves.
    QCOMPARE(balances.total(), -12'345);
    // Picks the balance field named by the account column, with any other value falling through to
    // staff.
    const qint64 fromAccount = account == QStringLiteral("vault")          ? balances.vault
                               : account == QStringLiteral("bank")         ? balances.bank
                               : account == QStringLiteral("mobile_money") ? balances.mobileMoney
                                                                           : balances.staff;
    QCOMPARE(fromAccount, -12'345);
    // When the money comes from staff, that recorder's own holding must drop by the full amount.
    if (paidFrom == QStringLiteral("staff"))
        QCOMPARE(ledger.holding(companyOf(admin), person.id), -12'345);

    const QJsonObject page = list(admin);
    QCOMPARE(page.value("total").toInteger(), 1);
    QCOMPARE(page.value("totalPesewas").toInteger(), 12'345);
    // The listed item must match the creation reply field for field.
    QCOMPARE(page.value("items").toArray().first().toObject(), recorded);
}

void TestServerExpenses::rules_data()
{
    // Each row overwrites one field of a valid body and expects 422 with the given message on that
    // field.
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("message");
    QTest::addRow("no date") << "admin"
                             << "date" << QJsonValue("") << "Choose a date";
    QTest::addRow("unreadable date")
        << "admin"
        << "date" << QJsonValue("15/12/2026") << "Enter a date as YYYY-MM-DD";
    // A far-future date is rejected as after today.
    QTest::addRow("tomorrow") << "admin"
                              << "date" << QJsonValue("2099-01-01")
                              << "The date cannot be after today";
    // A supervisor may not back-date, whereas voidPutsTheMoneyBack shows an admin can.
    QTest::addRow("back-dated without trade") << "supervisor"
                                              << "date" << QJsonValue("2020-01-02") << "Today only";
    QTest::addRow("unknown category") << "admin"
                                      << "category" << QJsonValue("bribes") << "Choose a category";
    // " ab " trims to two characters, one short of being accepted.
    QTest::addRow("two-letter description")
        << "admin"
        << "description" << QJsonValue(" ab ") << "Say what it was for";
    // 121 characters is one over the 120-character limit.
    QTest::addRow("payee of 121") << "admin"
                                  << "payee" << QJsonValue(QString(121, QChar('x')))
                                  << "Keep who was paid to 120 characters or fewer";
    QTest::addRow("zero amount") << "staff"
                                 << "amountPesewas" << QJsonValue(0) << "Enter an amount";
    // 10.5 is refused with the same message as zero, so amounts must be positive whole pesewas.
    QTest::addRow("fractional amount") << "admin"
                                       << "amountPesewas" << QJsonValue(10.5) << "Enter an amount";
    QTest::addRow("unknown method") << "admin"
                                    << "method" << QJsonValue("cheque") << "Choose how it was paid";
}

void TestServerExpenses::rules()
{
    QFETCH(QString, role);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, message);
    const Account admin = h().newCompany(QStringLiteral("expenserules"));
    // The admin row uses the company's creator, and other rows add a new person with that role.
    const Account person = role == QStringLiteral("admin") ? admin : h().addPerson(admin, role);
    QJsonObject body = expense(QStringLiteral("Generator fuel"), 5'000);
    body.insert(field, value);
    const Reply reply = h().post(QStringLiteral("/expenses"), body, person.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    // A rejected request leaves nothing listed and the ledger untouched.
    QCOMPARE(list(admin).value("total").toInteger(), 0);
    QCOMPARE(Ledger(db(), h().clock()).balances(companyOf(admin)).total(), 0);
}

void TestServerExpenses::voidPutsTheMoneyBack()
{
    const Account admin = h().newCompany(QStringLiteral("expensevoid"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const Account supervisor = h().addPerson(admin, QStringLiteral("supervisor"));
    // An admin back-dates a 300'000 bank payment, which is accepted.
    QJsonObject backDated = expense(QStringLiteral("Rent for November"), 300'000, "bank");
    backDated.insert("date", "2026-05-01");
    backDated.insert("category", "rent");
    const QJsonObject rent = record(admin, backDated);
    QCOMPARE(rent.value("date").toString(), QStringLiteral("2026-05-01"));
    // Staff paying cash draws 4'000 from their own holding.
    const QJsonObject fuel = record(staff, expense(QStringLiteral("Fuel"), 4'000));
    Ledger ledger(db(), h().clock());
    const qint64 company = companyOf(admin);
    QCOMPARE(ledger.holding(company, staff.id), -4'000);

    const QString voidStaff = QStringLiteral("/expenses/%1/void").arg(fuel.value("id").toInteger());
    // Supervisor and staff are both refused with 403, and only the admin gets past the permission
    // check.
    QCOMPARE(h().post(voidStaff, {{"reason", "Typed twice"}}, supervisor.accessToken).status, 403);
    QCOMPARE(h().post(voidStaff, {{"reason", "Typed twice"}}, staff.accessToken).status, 403);
    // " x " trims to one character, below the 3-character minimum.
    const Reply refused = h().post(voidStaff, {{"reason", " x "}}, admin.accessToken);
    QCOMPARE(refused.status, 422);
    QCOMPARE(refused.field("reason"), QStringLiteral("Give a reason of at least 3 characters"));

    const Reply voided = h().post(voidStaff, {{"reason", " Typed twice "}}, admin.accessToken);
    QCOMPARE(voided.status, 200);
    QVERIFY(!voided.object().value("voidedAt").isNull());
    QCOMPARE(voided.object().value("voidReason").toString(), QStringLiteral("Typed twice"));
    // After the void the staff holding is back to 0, while the rent's bank debit stays.
    QCOMPARE(ledger.holding(company, staff.id), 0);
    QCOMPARE(ledger.balances(company).bank, -300'000);
    QCOMPARE(ledger.balances(company).total(), -300'000);

    // A second void is refused with 409, and the holding stays at 0, so the money is not returned
    // twice.
    const Reply again = h().post(voidStaff, {{"reason", "Once more"}}, admin.accessToken);
    QCOMPARE(again.status, 409);
    QCOMPARE(again.message(), QStringLiteral("This expense is already void."));
    QCOMPARE(ledger.holding(company, staff.id), 0);

    // The voided expense stays on the list and in its count, but not in the money spent.
    const QJsonObject page = list(admin);
    QCOMPARE(page.value("total").toInteger(), 2);
    QCOMPARE(page.value("totalPesewas").toInteger(), 300'000);
    QCOMPARE(h().post(QStringLiteral("/expenses/999999/void"),
                      {{"reason", "Nothing"}},
                      admin.accessToken)
                 .status,
             404);
    // Another company's admin gets 404 for this expense, the same answer as for an id that does
    // not exist.
    const Account other = h().newCompany(QStringLiteral("expensevoid2"));
    QCOMPARE(h().post(QStringLiteral("/expenses/%1/void").arg(rent.value("id").toInteger()),
                      {{"reason", "Not ours"}},
                      other.accessToken)
                 .status,
             404);
}

void TestServerExpenses::repeatedRequestRecordsOnce()
{
    // The same body, and so the same requestId, is posted twice. The second answer must be 201
    // with an identical object. Changing the amount under that requestId gives 409, and only one
    // expense of 20'000 is taken from the vault.
    const Account admin = h().newCompany(QStringLiteral("expenserepeat"));
    const QJsonObject body = expense(QStringLiteral("Assay fees"), 20'000);
    const Reply first = h().post(QStringLiteral("/expenses"), body, admin.accessToken);
    const Reply second = h().post(QStringLiteral("/expenses"), body, admin.accessToken);
    QCOMPARE(first.status, 201);
    QCOMPARE(second.status, 201);
    QCOMPARE(second.object(), first.object());
    QJsonObject changed = body;
    changed.insert("amountPesewas", 21'000);
    QCOMPARE(h().post(QStringLiteral("/expenses"), changed, admin.accessToken).status, 409);
    QCOMPARE(list(admin).value("total").toInteger(), 1);
    QCOMPARE(Ledger(db(), h().clock()).balances(companyOf(admin)).vault, -20'000);
}

void TestServerExpenses::listFiltersPagingAndScope()
{
    // Three expenses are recorded: security on 10 May for 50'000 with a payee, licences on 20 May
    // for 70'000, and water today for 1'500 by staff.
    const Account admin = h().newCompany(QStringLiteral("expenselist"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    QJsonObject old = expense(QStringLiteral("Security guard, May"), 50'000);
    old.insert("date", "2026-05-10");
    old.insert("category", "security");
    old.insert("payee", "Guardian Ltd");
    record(admin, old);
    QJsonObject mid = expense(QStringLiteral("Licence renewal"), 70'000);
    mid.insert("date", "2026-05-20");
    mid.insert("category", "licences");
    record(admin, mid);
    record(staff, expense(QStringLiteral("Water for the counter"), 1'500));

    QCOMPARE(list(admin).value("total").toInteger(), 3);
    QCOMPARE(list(admin, "category=licences").value("totalPesewas").toInteger(), 70'000);
    // Searching upper case still finds the payee, so the search ignores case.
    QCOMPARE(list(admin, "search=GUARDIAN").value("total").toInteger(), 1);
    // The 15 to 25 May range holds only the licence expense.
    QCOMPARE(list(admin, "from=2026-05-15&to=2026-05-25").value("totalPesewas").toInteger(),
             70'000);
    QCOMPARE(list(admin, QStringLiteral("createdById=%1").arg(staff.id))
                 .value("totalPesewas")
                 .toInteger(),
             1'500);
    // Page 2 of size 2 holds the last item, while total and totalPesewas still cover every match:
    // 50'000 + 70'000 + 1'500 = 121'500.
    const QJsonObject second = list(admin, "pageSize=2&page=2");
    QCOMPARE(second.value("items").toArray().size(), 1);
    QCOMPARE(second.value("total").toInteger(), 3);
    QCOMPARE(second.value("totalPesewas").toInteger(), 121'500);
    // Newest date first; the oldest is on the last page.
    QCOMPARE(second.value("items").toArray().first().toObject().value("date").toString(),
             QStringLiteral("2026-05-10"));
    // Without see_all only one's own, whatever createdById says.
    const QJsonObject own = list(staff, QStringLiteral("createdById=%1").arg(admin.id));
    QCOMPARE(own.value("total").toInteger(), 1);
    QCOMPARE(own.value("totalPesewas").toInteger(), 1'500);
    // An unreadable from date gives 422.
    QCOMPARE(h().get(QStringLiteral("/expenses?from=May"), admin.accessToken).status, 422);
    // A viewer can list all three expenses but gets 403 when trying to record one.
    const Account viewer = h().addPerson(admin, QStringLiteral("viewer"));
    QCOMPARE(list(viewer).value("total").toInteger(), 3);
    QCOMPARE(h().post(QStringLiteral("/expenses"), expense("Tea", 100), viewer.accessToken).status,
             403);
}

TAMRIK_SERVER_TEST_MAIN(TestServerExpenses)
#include "tst_server_expenses.moc"
