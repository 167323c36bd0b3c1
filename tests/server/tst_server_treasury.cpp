/*
 * Exercises the treasury endpoints: transfers between the vault, bank, mobile money and staff
 * holdings, staff money given out and taken back, and the ledger with its filters, paging and role
 * limits. initTestCase builds one harness and one company, with a staff member and a viewer, that
 * the cases share. Because money carries over between cases in that company, checks there compare
 * readings taken before and after rather than fixed balances. Cases that need an exact ledger make
 * a company of their own. Helpers add a fresh request id to each write and put aggregators
 * straight into the database.
 */
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerTreasury : public QObject
{
    Q_OBJECT

public:
    // The backend is only stored here; initTestCase builds the harness with it.
    explicit TestServerTreasury(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void transferKinds_data();
    void transferKinds();
    void aggregatorFundingNamesTheAggregator();
    void transferRefusals_data();
    void transferRefusals();
    void staffMoneyAssignAndReturn();
    void staffMoneyRefusals();
    void ledgerFiltersAndPaging();
    void holdersReadTheirOwnEntries();
    void supervisorReadsOwnMoneyWhenAsked();
    void whoMayMoveMoney();

private:
    ServerHarness &h() { return *m_harness; }
    QJsonObject balances();
    qint64 addAggregator(const Account &admin, const QString &name);
    Reply transfer(QJsonObject body, const Account &by);
    Reply staffMoney(qint64 staffId, const QString &direction, qint64 amount, const Account &by);
    qint64 holdingOf(qint64 staffId);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    Account m_staff;
    Account m_viewer;
};

void TestServerTreasury::initTestCase()
{
    // The company and people made here live for the whole class, not for one case.
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("treasury"));
    // m_staff is the holder used by the staff_ transfer kinds and by the refusal and role checks.
    m_staff = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Akosua Holder"));
    // A viewer, whose rights whoMayMoveMoney checks.
    m_viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
}

QJsonObject TestServerTreasury::balances()
{
    // The reply is not checked; callers take differences between two readings.
    return h().get(QStringLiteral("/treasury/balances"), m_admin.accessToken).object();
}

qint64 TestServerTreasury::addAggregator(const Account &admin, const QString &name)
{
    // Writes the row directly in SQL. The SELECT copies the company of the given user and records
    // that user as creator, with empty contact fields and a zero creation time.
    QSqlQuery inserted = h().server().database().exec(
        QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, phone, email, "
                       "location, notes, created_by, created_at) "
                       "SELECT company_id, ?, '', '', '', '', '', id, 0 FROM users WHERE id = ? "
                       "RETURNING id"),
        {name, admin.id});
    // next() moves onto the single row that RETURNING gives; value(0) then reads the new id.
    inserted.next();
    return inserted.value(0).toLongLong();
}

Reply TestServerTreasury::transfer(QJsonObject body, const Account &by)
{
    // The body is taken by value, so the request id goes into a copy and each call gets its own.
    body.insert("requestId", QUuid::createUuid().toString());
    return h().post(QStringLiteral("/treasury/transfers"), body, by.accessToken);
}

Reply TestServerTreasury::staffMoney(qint64 staffId,
                                     const QString &direction,
                                     qint64 amount,
                                     const Account &by)
{
    return h().post(QStringLiteral("/treasury/staff-money"),
                    {{"staffId", staffId},
                     {"direction", direction},
                     {"amountPesewas", amount},
                     {"requestId", QUuid::createUuid().toString()}},
                    by.accessToken);
}

qint64 TestServerTreasury::holdingOf(qint64 staffId)
{
    // Read with the admin's token, which lists every holder in the company.
    const QJsonArray holdings
        = h().get(QStringLiteral("/treasury/staff-holdings"), m_admin.accessToken).json.toArray();
    for (const QJsonValue &holding : holdings) {
        if (holding.toObject().value("staffId").toInteger() == staffId)
            return holding.toObject().value("holdingPesewas").toInteger();
    }
    // qFatal ends the run if the person is not listed. A holder with nothing still appears with
    // zero, which staffMoneyAssignAndReturn relies on.
    qFatal("no holding listed for %lld", staffId);
}

void TestServerTreasury::transferKinds_data()
{
    QTest::addColumn<QString>("kind");
    // Change of vault, bank, mobile_money, staff and total for 1,000.00 moved.
    QTest::addColumn<QList<qint64>>("change");
    // 100,000 pesewas is 1,000.00.
    const qint64 a = 100'000;
    const auto row = [](const char *kind, QList<qint64> change) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << change;
    };
    // Money from an aggregator comes into the vault and raises the total.
    row("aggregator_funding", {a, 0, 0, 0, a});
    // Moves between the company's own accounts leave the total unchanged.
    row("bank_deposit", {-a, a, 0, 0, 0});
    row("bank_withdrawal", {a, -a, 0, 0, 0});
    row("owner_injection", {a, 0, 0, 0, a});
    row("owner_drawing", {-a, 0, 0, 0, -a});
    row("mobile_deposit", {0, 0, a, 0, a});
    row("mobile_withdrawal", {0, 0, -a, 0, -a});
    row("cash_to_mobile", {-a, 0, a, 0, 0});
    row("mobile_to_cash", {a, 0, -a, 0, 0});
    row("mobile_opening", {0, 0, a, 0, a});
    // Staff holdings count in the total, so giving money to staff only moves it out of the vault.
    row("staff_assignment", {-a, 0, 0, a, 0});
    row("staff_return", {a, 0, 0, -a, 0});
}

void TestServerTreasury::transferKinds()
{
    QFETCH(QString, kind);
    QFETCH(QList<qint64>, change);
    QJsonObject body{{"kind", kind}, {"amountPesewas", 100'000}, {"note", "Counted twice"}};
    // Staff kinds need a staff member and aggregator funding needs an aggregator; the other kinds
    // are sent without either.
    if (kind.startsWith(QStringLiteral("staff_")))
        body.insert("staffId", m_staff.id);
    if (kind == QStringLiteral("aggregator_funding"))
        body.insert("aggregatorId", addAggregator(m_admin, QStringLiteral("Obuasi Traders")));
    // Balances are read before and after because the shared company already holds money from
    // earlier rows and cases.
    const QJsonObject before = balances();
    const qint64 logged = h().count(QStringLiteral("audit_log"));

    const Reply reply = transfer(body, m_admin);
    QCOMPARE(reply.status, 201);
    const QJsonObject after = balances();
    QList<qint64> moved;
    for (const char *field : {"vault", "bank", "mobile_money", "staff", "total"})
        moved << after.value(field).toInteger() - before.value(field).toInteger();
    QCOMPARE(moved, change);
    // One transfer writes exactly one audit entry, however many ledger lines it makes.
    QCOMPARE(h().count(QStringLiteral("audit_log")), logged + 1);
    const QJsonArray entries = reply.object().value("entries").toArray();
    QVERIFY(!entries.isEmpty());
    // Every ledger line of the transfer carries its kind and the group id the reply reports.
    for (const QJsonValue &entry : entries) {
        QCOMPARE(entry.toObject().value("kind").toString(), kind);
        QCOMPARE(entry.toObject().value("groupId").toString(),
                 reply.object().value("groupId").toString());
    }
}

// The aggregator's account reads the money it sent from the ledger line.
void TestServerTreasury::aggregatorFundingNamesTheAggregator()
{
    const qint64 aggregator = addAggregator(m_admin, QStringLiteral("Tarkwa Gold Ltd"));
    // The note carries a "·" separator, and the ledger line keeps it unchanged as the reason.
    const Reply reply = transfer({{"kind", "aggregator_funding"},
                                  {"amountPesewas", 5'000'000},
                                  {"aggregatorId", aggregator},
                                  {"note", "Bank transfer · Advance for the trip"}},
                                 m_admin);
    QCOMPARE(reply.status, 201);
    const QJsonObject entry = reply.object().value("entries").toArray().at(0).toObject();
    // The first line of a funding is on the vault.
    QCOMPARE(entry.value("account").toString(), QStringLiteral("vault"));
    QCOMPARE(entry.value("aggregatorName").toString(), QStringLiteral("Tarkwa Gold Ltd"));
    QCOMPARE(entry.value("reason").toString(),
             QStringLiteral("Bank transfer · Advance for the trip"));
    // The ledger lines tagged with the aggregator add up to the full 5,000,000 sent.
    QCOMPARE(h().server()
                 .database()
                 .scalar(QStringLiteral("SELECT CAST(SUM(delta_pesewas) AS BIGINT) FROM "
                                        "ledger_entries WHERE aggregator_id = ?"),
                         {aggregator})
                 .toLongLong(),
             5'000'000);
}

void TestServerTreasury::transferRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    // Each row gives the expected status and the field the message sits on; an empty field means
    // the message is on the reply as a whole.
    QTest::addRow("unknown kind") << QJsonObject{{"kind", "gift"}, {"amountPesewas", 100}} << 422
                                  << "kind"
                                  << "Choose a kind";
    QTest::addRow("no amount") << QJsonObject{{"kind", "bank_deposit"}, {"amountPesewas", 0}} << 422
                               << "amountPesewas"
                               << "Enter an amount";
    QTest::addRow("funding without aggregator")
        << QJsonObject{{"kind", "aggregator_funding"}, {"amountPesewas", 100}} << 422
        << "aggregatorId"
        << "Choose who it came from";
    QTest::addRow("staff kind without staff member")
        << QJsonObject{{"kind", "staff_assignment"}, {"amountPesewas", 100}} << 422 << "staffId"
        << "Choose a staff member";
    // -1 is a marker that transferRefusals replaces with an aggregator of another company.
    QTest::addRow("aggregator of another company")
        << QJsonObject{{"kind", "aggregator_funding"}, {"amountPesewas", 100}, {"aggregatorId", -1}}
        << 404 << ""
        << "That aggregator was not found.";
}

void TestServerTreasury::transferRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, field);
    QFETCH(QString, message);
    // The other company and its aggregator are built only for the row that asks for them.
    if (body.value("aggregatorId").toInteger() == -1) {
        const Account stranger = h().newCompany(QStringLiteral("strangeragg"));
        body.insert("aggregatorId", addAggregator(stranger, QStringLiteral("Not Ours")));
    }
    // Refusals must add no ledger lines, so the count is taken first.
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));
    const Reply reply = transfer(body, m_admin);
    QCOMPARE(reply.status, status);
    // With no field named, the reply's own message is compared.
    QCOMPARE(field.isEmpty() ? reply.message() : reply.field(field), message);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);
}

void TestServerTreasury::staffMoneyAssignAndReturn()
{
    // A new supervisor holds nothing, so the holding starts at zero.
    const Account holder = h().addPerson(m_admin, QStringLiteral("supervisor"));
    QCOMPARE(holdingOf(holder.id), 0);
    // The vault is read first because the shared company's vault already holds money.
    const qint64 vault = balances().value("vault").toInteger();

    QCOMPARE(staffMoney(holder.id, QStringLiteral("assign"), 500'000, m_admin).status, 201);
    QCOMPARE(holdingOf(holder.id), 500'000);
    QCOMPARE(h().get(QStringLiteral("/treasury/my-holding"), holder.accessToken)
                 .object()
                 .value("holdingPesewas")
                 .toInteger(),
             500'000);
    QCOMPARE(balances().value("vault").toInteger(), vault - 500'000);

    const qint64 entries = h().count(QStringLiteral("ledger_entries"));
    // 500,001 is one pesewa more than is held, and the message shows the 500,000 held as 5,000.00
    // in cedis.
    const Reply over = staffMoney(holder.id, QStringLiteral("return"), 500'001, m_admin);
    QCOMPARE(over.status, 422);
    QCOMPARE(over.field(QStringLiteral("amountPesewas")),
             QStringLiteral("Kofi supervisor holds GH₵ 5,000.00; take back no more than that."));
    // The refused return writes no ledger line.
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);

    QCOMPARE(staffMoney(holder.id, QStringLiteral("return"), 500'000, m_admin).status, 201);
    QCOMPARE(holdingOf(holder.id), 0);
    // Taking all of it back returns the vault to where it stood.
    QCOMPARE(balances().value("vault").toInteger(), vault);
}

void TestServerTreasury::staffMoneyRefusals()
{
    // The administrator moves company money directly and holds none.
    const Reply toAdmin = staffMoney(m_admin.id, QStringLiteral("assign"), 100, m_admin);
    QCOMPARE(toAdmin.status, 422);
    QVERIFY(
        toAdmin.field(QStringLiteral("staffId")).contains(QStringLiteral("is not given money")));

    const Account stranger = h().newCompany(QStringLiteral("strangerstaff"));
    const Account theirs = h().addPerson(stranger, QStringLiteral("staff"));
    // A staff member of another company answers 404.
    QCOMPARE(staffMoney(theirs.id, QStringLiteral("assign"), 100, m_admin).status, 404);

    // The direction must be assign or return; anything else is refused on the direction field.
    const Reply sideways = staffMoney(m_staff.id, QStringLiteral("sideways"), 100, m_admin);
    QCOMPARE(sideways.status, 422);
    QCOMPARE(sideways.field(QStringLiteral("direction")),
             QStringLiteral("Choose give out or take back"));
}

void TestServerTreasury::ledgerFiltersAndPaging()
{
    // A company of its own, so the ledger holds only the lines written below.
    const Account admin = h().newCompany(QStringLiteral("ledgerlist"));
    for (const char *kind : {"owner_injection", "bank_deposit", "mobile_opening"})
        QCOMPARE(transfer({{"kind", kind}, {"amountPesewas", 1000}}, admin).status, 201);
    const auto page = [&](const QString &query) {
        const Reply reply = h().get(QStringLiteral("/treasury/ledger?") + query, admin.accessToken);
        if (reply.status != 200)
            qFatal("ledger read failed: %s", reply.body.constData());
        return reply.object();
    };
    const auto kinds = [](const QJsonObject &list) {
        QStringList found;
        for (const QJsonValue &item : list.value("items").toArray())
            found << item.toObject().value("kind").toString() + QLatin1Char(':')
                         + item.toObject().value("account").toString();
        return found;
    };
    const QJsonObject all = page(QStringLiteral("pageSize=20"));
    // Three transfers make four lines, because the bank deposit writes one line on the vault and
    // one on the bank.
    QCOMPARE(all.value("total").toInteger(), 4);
    // Lines run newest first, and within the deposit the bank line comes before the vault line.
    QCOMPARE(kinds(all),
             (QStringList{"mobile_opening:mobile_money",
                          "bank_deposit:bank",
                          "bank_deposit:vault",
                          "owner_injection:vault"}));
    // Without pageSize, the account filter alone still returns both vault lines.
    QCOMPARE(kinds(page(QStringLiteral("account=vault"))),
             (QStringList{"bank_deposit:vault", "owner_injection:vault"}));
    // The search text and the account filter together leave only the deposit's bank line.
    QCOMPARE(kinds(page(QStringLiteral("search=bank%20deposit&account=bank"))),
             (QStringList{"bank_deposit:bank"}));
    // Page 2 with 3 per page holds only the fourth line, while total still counts all four.
    const QJsonObject second = page(QStringLiteral("page=2&pageSize=3"));
    QCOMPARE(second.value("total").toInteger(), 4);
    QCOMPARE(kinds(second), (QStringList{"owner_injection:vault"}));

    // Today and tomorrow from the harness clock in UTC, as ISO dates for the from and to filters.
    const QString today
        = QDateTime::fromMSecsSinceEpoch(h().clock().nowMs(), Qt::UTC).date().toString(Qt::ISODate);
    const QString tomorrow = QDateTime::fromMSecsSinceEpoch(h().clock().nowMs(), Qt::UTC)
                                 .date()
                                 .addDays(1)
                                 .toString(Qt::ISODate);
    // A range from today to today includes every line written today.
    QCOMPARE(page(QStringLiteral("from=%1&to=%1").arg(today)).value("total").toInteger(), 4);
    QCOMPARE(page(QStringLiteral("from=%1").arg(tomorrow)).value("total").toInteger(), 0);
    // An account name that is not one of the known accounts is refused.
    QCOMPARE(h().get(QStringLiteral("/treasury/ledger?account=pocket"), admin.accessToken).status,
             422);
}

void TestServerTreasury::holdersReadTheirOwnEntries()
{
    const Account admin = h().newCompany(QStringLiteral("ownledger"));
    // Two staff members, so one can be checked not to see the other's lines.
    const Account mine = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Mine"));
    const Account other = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Other"));
    QCOMPARE(staffMoney(mine.id, QStringLiteral("assign"), 700, admin).status, 201);
    QCOMPARE(staffMoney(other.id, QStringLiteral("assign"), 900, admin).status, 201);
    QCOMPARE(transfer({{"kind", "owner_injection"}, {"amountPesewas", 1000}}, admin).status, 201);

    const QJsonObject own = h().get(QStringLiteral("/treasury/ledger"), mine.accessToken).object();
    // Five lines exist, two per assignment and one for the injection, but the holder sees only the
    // one on their own holding.
    QCOMPARE(own.value("total").toInteger(), 1);
    const QJsonObject entry = own.value("items").toArray().at(0).toObject();
    // Positive, as money coming into their holding.
    QCOMPARE(entry.value("deltaPesewas").toInteger(), 700);
    QCOMPARE(entry.value("holderName").toString(), QStringLiteral("Mine"));
    QCOMPARE(h().get(QStringLiteral("/treasury/ledger"), admin.accessToken)
                 .object()
                 .value("total")
                 .toInteger(),
             5);
}

// A supervisor sees everything and holds money too: mine=true narrows the ledger to their own.
void TestServerTreasury::supervisorReadsOwnMoneyWhenAsked()
{
    const Account admin = h().newCompany(QStringLiteral("supervisorledger"));
    const Account supervisor
        = h().addPerson(admin, QStringLiteral("supervisor"), QStringLiteral("Yaw Supervisor"));
    const Account other = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Other"));
    QCOMPARE(staffMoney(supervisor.id, QStringLiteral("assign"), 700, admin).status, 201);
    QCOMPARE(staffMoney(other.id, QStringLiteral("assign"), 900, admin).status, 201);
    QCOMPARE(transfer({{"kind", "owner_injection"}, {"amountPesewas", 1000}}, admin).status, 201);
    const auto ledger = [&](const QString &query) {
        return h().get(QStringLiteral("/treasury/ledger") + query, supervisor.accessToken);
    };

    const QJsonObject own = ledger(QStringLiteral("?mine=true")).object();
    QCOMPARE(own.value("total").toInteger(), 1);
    const QJsonObject entry = own.value("items").toArray().at(0).toObject();
    QCOMPARE(entry.value("deltaPesewas").toInteger(), 700);
    QCOMPARE(entry.value("holderName").toString(), QStringLiteral("Yaw Supervisor"));
    // Their one line is on their holding, not the vault, so adding account=vault leaves none.
    QCOMPARE(ledger(QStringLiteral("?mine=true&account=vault")).object().value("total").toInteger(),
             0);
    // Without mine, or with mine=false, the supervisor sees all 5 lines.
    QCOMPARE(ledger(QString()).object().value("total").toInteger(), 5);
    QCOMPARE(ledger(QStringLiteral("?mine=false")).object().value("total").toInteger(), 5);
    // mine accepts only true or false.
    QCOMPARE(ledger(QStringLiteral("?mine=yes")).status, 422);
}

void TestServerTreasury::whoMayMoveMoney()
{
    const QJsonObject body{{"kind", "owner_injection"}, {"amountPesewas", 100}};
    // Neither staff nor viewer may make a transfer.
    QCOMPARE(transfer(body, m_staff).status, 403);
    QCOMPARE(transfer(body, m_viewer).status, 403);
    // Staff cannot give out money, not even to themselves.
    QCOMPARE(staffMoney(m_staff.id, QStringLiteral("assign"), 100, m_staff).status, 403);
    // Staff cannot read balances, while the viewer, below, may read the ledger and the holdings.
    QCOMPARE(h().get(QStringLiteral("/treasury/balances"), m_staff.accessToken).status, 403);
    QCOMPARE(h().get(QStringLiteral("/treasury/ledger"), m_viewer.accessToken).status, 200);
    QCOMPARE(h().get(QStringLiteral("/treasury/staff-holdings"), m_viewer.accessToken).status, 200);
}

TAMRIK_SERVER_TEST_MAIN(TestServerTreasury)
#include "tst_server_treasury.moc"
