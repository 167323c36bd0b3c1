/*
 * Drives the server's aggregator endpoints over HTTP through a ServerHarness. The tests cover
 * adding and editing details, refusing bad fields, the running money-and-gold account, list
 * paging, search and options, permissions by role, and isolation between companies. initTestCase
 * builds one harness for the chosen backend and one shared company admin. The account and list
 * tests make their own companies so totals start from zero. fund bypasses HTTP and writes a
 * funding entry straight into the ledger, which gives the account a money line tied to the
 * aggregator.
 */
#include "server/auth/caller.h"
#include "server/books/businessday.h"
#include "server/books/ledger.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerAggregators : public QObject
{
    Q_OBJECT

public:
    // Only the backend is kept here. m_harness stays empty until initTestCase, so h() and db()
    // must not be used before it runs.
    explicit TestServerAggregators(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void addsAndEditsDetails();
    void detailRules_data();
    void detailRules();
    void accountRunsInTheOrderThingsHappened();
    void listSearchPagingAndOptions();
    void roles_data();
    void roles();
    void anotherCompanyGetsNotFound();

private:
    // Dereferences the harness without a check, so this is valid only between initTestCase and
    // cleanupTestCase.
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    // Sends only a name and aborts the whole run with qFatal on any status other than 201, so
    // callers can rely on the returned object carrying an id.
    QJsonObject addAggregator(const Account &by, const QString &name);
    // Money from the aggregator into the vault, as a treasury transfer records it.
    QString fund(const Account &by, qint64 aggregatorId, qint64 pesewas);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Owner of the shared company. The roles and cross-company tests add people and aggregators
    // under it, so they share its data.
    Account m_admin;
};

void TestServerAggregators::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("agg"));
    // Stores a gold board price for the shared company before any test runs.
    // accountRunsInTheOrderThingsHappened sets the same value on its own company before it posts a
    // purchase.
    h().put(
        QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, m_admin.accessToken);
}

QJsonObject TestServerAggregators::addAggregator(const Account &by, const QString &name)
{
    const Reply reply = h().post(QStringLiteral("/aggregators"), {{"name", name}}, by.accessToken);
    if (reply.status != 201)
        qFatal("adding an aggregator failed: %s", reply.body.constData());
    return reply.object();
}

// Builds one vault line of +pesewas, tagged with the aggregator's id and a generated name
// "Aggregator <id>". It records that line as kind aggregator_funding on behalf of the caller
// derived from `by`. The returned string is what the account later shows after "money-" in the
// line's key.
QString TestServerAggregators::fund(const Account &by, qint64 aggregatorId, qint64 pesewas)
{
    LedgerLine line;
    line.account = QStringLiteral("vault");
    line.deltaPesewas = pesewas;
    line.aggregatorId = aggregatorId;
    line.aggregatorName = QStringLiteral("Aggregator %1").arg(aggregatorId);
    return Ledger(db(), h().clock())
        .record(h().callerOf(by),
                QStringLiteral("aggregator_funding"),
                QStringLiteral("Advance"),
                {line});
}

void TestServerAggregators::addsAndEditsDetails()
{
    // The count is taken first so the final +2 check covers only this test's add and edit,
    // whatever earlier tests logged.
    const qint64 entries = h().count(QStringLiteral("audit_log"));
    // Padded name and contact, plus empty email and notes, check trimming and empty values on
    // create.
    const Reply added = h().post(QStringLiteral("/aggregators"),
                                 {{"name", "  Kumasi Gold Buyers "},
                                  {"contactPerson", " Yaw Boateng "},
                                  {"phone", "+233 24 000 0000"},
                                  {"email", ""},
                                  {"location", "Kumasi"},
                                  {"notes", ""}},
                                 m_admin.accessToken);
    QCOMPARE(added.status, 201);
    const QJsonObject aggregator = added.object();
    QCOMPARE(aggregator.value("name").toString(), QStringLiteral("Kumasi Gold Buyers"));
    QCOMPARE(aggregator.value("contactPerson").toString(), QStringLiteral("Yaw Boateng"));
    // toString() gives an empty string both for an empty value and for a missing key, so either
    // form passes.
    QCOMPARE(aggregator.value("email").toString(), QString());
    QCOMPARE(aggregator.value("receivedPesewas").toInteger(), 0);
    QCOMPARE(aggregator.value("balancePesewas").toInteger(), 0);
    QVERIFY(aggregator.value("lastReceivedAt").isNull());
    QVERIFY(!aggregator.value("createdAt").toString().isEmpty());
    const QString path = QStringLiteral("/aggregators/%1").arg(aggregator.value("id").toInteger());
    const Reply edited = h().put(
        path, {{"name", "Kumasi Gold"}, {"email", "buy@kumasi.example"}}, m_admin.accessToken);
    QCOMPARE(edited.status, 200);
    QCOMPARE(edited.object().value("name").toString(), QStringLiteral("Kumasi Gold"));
    QCOMPARE(edited.object().value("contactPerson").toString(), QString());
    QCOMPARE(edited.object().value("email").toString(), QStringLiteral("buy@kumasi.example"));
    QCOMPARE(h().get(path, m_admin.accessToken).object().value("deliveries").toArray().size(), 0);
    QCOMPARE(h().count(QStringLiteral("audit_log")), entries + 2);
}

void TestServerAggregators::detailRules_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // " A " trims to a single letter, which is refused under the name field.
    QTest::addRow("one letter") << QJsonObject{{"name", " A "}} << "name"
                                << "Enter a name";
    QTest::addRow("bad phone") << QJsonObject{{"name", "Abc"}, {"phone", "call me"}} << "phone"
                               << "Enter a valid phone number";
    QTest::addRow("bad email") << QJsonObject{{"name", "Abc"}, {"email", "a@b"}} << "email"
                               << "Enter a valid email";
}

void TestServerAggregators::detailRules()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    // Counting before and after shows that a 422 inserts no row.
    const qint64 before = h().count(QStringLiteral("aggregators"));
    const Reply reply = h().post(QStringLiteral("/aggregators"), body, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    QCOMPARE(h().count(QStringLiteral("aggregators")), before);
}

void TestServerAggregators::accountRunsInTheOrderThingsHappened()
{
    // A fresh company, so every balance and account line below comes only from this test.
    const Account admin = h().newCompany(QStringLiteral("aggaccount"));
    h().put(QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, admin.accessToken);
    const qint64 party = h().post(QStringLiteral("/parties"),
                                  {{"name", "Seller"}, {"phone", "0244000000"}},
                                  admin.accessToken)
                             .object()
                             .value("id")
                             .toInteger();
    // The business date one day before the harness clock. Both deliveries and the purchase use it.
    const QString yesterday = businessDate(h().clock().nowMs() - kDayMs);
    // Records 80,000 mg of unrefined gold bought on the same earlier date as the 10,000 mg
    // delivery, with nothing paid.
    QCOMPARE(h().post(QStringLiteral("/purchases"),
                      {{"partyId", party},
                       {"date", yesterday},
                       {"form", "unrefined"},
                       {"weightMg", 80'000},
                       {"method", "cash"},
                       {"payNowPesewas", 0},
                       {"requestId", QUuid::createUuid().toString()}},
                      admin.accessToken)
                 .status,
             201);
    const qint64 id = addAggregator(admin, QStringLiteral("Tema Refinery")).value("id").toInteger();
    const QString path = QStringLiteral("/aggregators/%1").arg(id);

    fund(admin, id, 600'000);
    // One funding of 600,000 with nothing delivered yet gives a balance of exactly 600,000.
    QCOMPARE(h().get(path, admin.accessToken).object().value("balancePesewas").toInteger(),
             600'000);
    // Recorded after the money but dated the day before it: it happened first.
    const Reply delivered = h().post(QStringLiteral("/deliveries"),
                                     {{"aggregatorId", id},
                                      {"date", yesterday},
                                      {"weightMg", 10'000},
                                      {"totalPesewas", 250'000},
                                      {"notes", "First lot"},
                                      {"requestId", QUuid::createUuid().toString()}},
                                     admin.accessToken);
    QCOMPARE(delivered.status, 201);
    // Moving the clock a minute makes the second funding and its reversal later in time than the
    // first funding.
    h().clock().advanceMs(60'000);
    // A second advance of 100,000. Its key is kept so its account line can be matched, and it is
    // reversed just below.
    const QString undone = fund(admin, id, 100'000);
    // The reversal is a vault line of −100,000 tagged with the same aggregator id. Its name
    // differs from the aggregator's, and it still lands on this account.
    Ledger(db(), h().clock())
        .record(
            h().callerOf(admin),
            QStringLiteral("reversal"),
            QStringLiteral("Entered twice"),
            {LedgerLine{QStringLiteral("vault"), -100'000, {}, {}, id, QStringLiteral("Tema")}});
    // A second delivery that is voided straight away. It still appears in the deliveries list
    // (size 2 below) but adds nothing to the totals or the account.
    const QJsonObject voided = h().post(QStringLiteral("/deliveries"),
                                        {{"aggregatorId", id},
                                         {"date", yesterday},
                                         {"weightMg", 1'000},
                                         {"totalPesewas", 99'000},
                                         {"requestId", QUuid::createUuid().toString()}},
                                        admin.accessToken)
                                   .object();
    h().post(QStringLiteral("/deliveries/%1/void").arg(voided.value("id").toInteger()),
             {{"reason", "Did not go"}, {"requestId", QUuid::createUuid().toString()}},
             admin.accessToken);

    const QJsonObject aggregator = h().get(path, admin.accessToken).object();
    // Worked totals: received is 600,000 + 100,000 − 100,000 = 600,000. Delivered is only the
    // first lot, 10,000 mg worth 250,000. Balance is 600,000 − 250,000 = 350,000.
    QCOMPARE(aggregator.value("receivedPesewas").toInteger(), 600'000);
    QCOMPARE(aggregator.value("deliveredMg").toInteger(), 10'000);
    QCOMPARE(aggregator.value("deliveredPesewas").toInteger(), 250'000);
    QCOMPARE(aggregator.value("balancePesewas").toInteger(), 350'000);
    QVERIFY(!aggregator.value("lastReceivedAt").isNull());
    QCOMPARE(aggregator.value("deliveries").toArray().size(), 2);

    const Reply account = h().get(path + QStringLiteral("/account"), admin.accessToken);
    QCOMPARE(account.status, 200);
    const QJsonArray lines = account.object().value("lines").toArray();
    // Four lines: the delivery, the two fundings and the reversal. The voided delivery is left
    // out.
    QCOMPARE(lines.size(), 4);
    const auto line = [&](int i) {
        return lines.at(i).toObject();
    };
    // Lines are ordered by when things happened, not when they were entered. The delivery dated
    // the day before comes first, so the running balance goes −250,000, then +600,000 to 350,000,
    // +100,000 to 450,000, and −100,000 back to 350,000.
    QCOMPARE(line(0).value("date").toString(), yesterday);
    QCOMPARE(line(0).value("reference"), delivered.object().value("reference"));
    // The 10,000 mg delivery is described in grams with two decimals.
    QCOMPARE(line(0).value("description").toString(), QStringLiteral("Gold delivered: 10.00 g"));
    QCOMPARE(line(0).value("deliveredPesewas").toInteger(), 250'000);
    QCOMPARE(line(0).value("balancePesewas").toInteger(), -250'000);
    QCOMPARE(line(1).value("receivedPesewas").toInteger(), 600'000);
    QCOMPARE(line(1).value("balancePesewas").toInteger(), 350'000);
    QCOMPARE(line(2).value("key").toString(), QStringLiteral("money-") + undone);
    QCOMPARE(line(2).value("balancePesewas").toInteger(), 450'000);
    QCOMPARE(line(3).value("receivedPesewas").toInteger(), -100'000);
    QCOMPARE(line(3).value("balancePesewas").toInteger(), 350'000);
    // Every line needs its own key. Duplicates would shrink the list below four.
    QStringList keys;
    for (const QJsonValue &each : lines)
        keys << each.toObject().value("key").toString();
    keys.removeDuplicates();
    QCOMPARE(keys.size(), 4);
}

void TestServerAggregators::listSearchPagingAndOptions()
{
    const Account admin = h().newCompany(QStringLiteral("agglist"));
    // Names are added out of order and in mixed case to test sorting.
    for (const char *name : {"Beta Buyers", "alpha traders", "Gamma Gold"})
        addAggregator(admin, QString::fromLatin1(name));
    const QJsonObject all
        = h().get(QStringLiteral("/aggregators?page=1&pageSize=2"), admin.accessToken).object();
    QCOMPARE(all.value("total").toInteger(), 3);
    QCOMPARE(all.value("items").toArray().size(), 2);
    // "alpha traders" comes before "Beta Buyers" although it was added second and a plain byte
    // comparison would put 'B' before 'a'. The list is therefore sorted by name without regard to
    // case.
    QCOMPARE(all.value("items").toArray().at(0).toObject().value("name").toString(),
             QStringLiteral("alpha traders"));
    const QJsonObject found
        = h().get(QStringLiteral("/aggregators?search=GOLD"), admin.accessToken).object();
    QCOMPARE(found.value("total").toInteger(), 1);
    // Options come back as a bare JSON array with all three entries, not as a paged object.
    const QJsonArray options
        = h().get(QStringLiteral("/aggregators/options"), admin.accessToken).json.toArray();
    QCOMPARE(options.size(), 3);
    // QJsonObject::keys() is sorted, so this checks that each option carries exactly id and name.
    QCOMPARE(options.at(2).toObject().keys(), (QStringList{"id", "name"}));
}

void TestServerAggregators::roles_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("write");
    // Manager is the only role that can add. Staff cannot even read, and supervisor and viewer
    // read only.
    QTest::addRow("manager") << "manager" << 200 << 201;
    QTest::addRow("supervisor") << "supervisor" << 200 << 403;
    QTest::addRow("staff") << "staff" << 403 << 403;
    QTest::addRow("viewer") << "viewer" << 200 << 403;
}

void TestServerAggregators::roles()
{
    QFETCH(QString, role);
    QFETCH(int, read);
    QFETCH(int, write);
    // The person joins the shared company. The manager row therefore leaves a "By Role" aggregator
    // there.
    const Account person = h().addPerson(m_admin, role);
    QCOMPARE(h().get(QStringLiteral("/aggregators"), person.accessToken).status, read);
    QCOMPARE(h().get(QStringLiteral("/aggregators/options"), person.accessToken).status, read);
    QCOMPARE(
        h().post(QStringLiteral("/aggregators"), {{"name", "By Role"}}, person.accessToken).status,
        write);
}

void TestServerAggregators::anotherCompanyGetsNotFound()
{
    const qint64 id
        = addAggregator(m_admin, QStringLiteral("Private Buyer")).value("id").toInteger();
    const Account other = h().newCompany(QStringLiteral("aggother"));
    const QString path = QStringLiteral("/aggregators/%1").arg(id);
    // The aggregator, its account and an edit all answer 404 for another company's admin, and that
    // company's list total stays at 0.
    QCOMPARE(h().get(path, other.accessToken).status, 404);
    QCOMPARE(h().get(path + QStringLiteral("/account"), other.accessToken).status, 404);
    QCOMPARE(h().put(path, {{"name", "Taken"}}, other.accessToken).status, 404);
    QCOMPARE(h().get(QStringLiteral("/aggregators"), other.accessToken)
                 .object()
                 .value("total")
                 .toInteger(),
             0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerAggregators)

#include "tst_server_aggregators.moc"
