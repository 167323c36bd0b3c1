/*
 * Seeds the demo company into a live test server and checks it through the HTTP endpoints.
 * initTestCase seeds the company once and signs in both of its people. Every later slot reads
 * through the shared harness using the admin token, by way of read(). The slots check the seeded
 * people, customers, money and a week of trade. They also check that the books reconcile and
 * survive an export and restore round trip, and that seeding again makes a separate company. The
 * last slot checks that the server binary started with --demo prints working sign-ins before it
 * serves.
 */
#include "server/audit/auditlog.h"
#include "server/demo/democompany.h"
#include "tests/server/servertestmain.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// The Backend is kept only so initTestCase can build the ServerHarness on it.
class TestServerDemo : public QObject
{
    Q_OBJECT

public:
    explicit TestServerDemo(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void printsWorkingSignIns();
    void fiveCustomersOneOwedOneOwing();
    void moneyInTheVaultAndWithStaff();
    void aWeekOfTradeWithAggregatorsAndADelivery();
    void theBooksAgree();
    void theBooksRestoreAsExported();
    void eachRunIsAFreshCompany();
    void commandLinePrintsSignInsThenServes();

private:
    // Dereferences m_harness without a check, so it is usable only between initTestCase and
    // cleanupTestCase.
    ServerHarness &h() { return *m_harness; }
    // Issues a GET with the admin's token and returns the parsed JSON, or ends the whole run.
    QJsonValue read(const QString &path);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Holds the sign-ins from the first seeding, which eachRunIsAFreshCompany compares a second
    // seeding against.
    DemoCompany m_demo;
    Account m_admin;
    Account m_staff;
};

void TestServerDemo::initTestCase()
{
    // The harness has to exist before seeding, because seeding goes through its server's router
    // and context.
    m_harness = std::make_unique<ServerHarness>(m_backend);
    // Seeding runs through the server's own router, so the demo data passes through the same
    // handlers the endpoints use.
    m_demo = seedDemoCompany(h().server().router(), h().server().context());
    // Index 0 is expected to be the administrator and index 1 the staff member, which
    // printsWorkingSignIns confirms by role.
    QCOMPARE(m_demo.people.size(), 2);
    // Signing in with the printed credentials proves they work before any slot relies on the
    // tokens.
    m_admin = h().signIn(m_demo.people.at(0).username, m_demo.people.at(0).password);
    m_staff = h().signIn(m_demo.people.at(1).username, m_demo.people.at(1).password);
}

QJsonValue TestServerDemo::read(const QString &path)
{
    const Reply reply = h().get(path, m_admin.accessToken);
    // qFatal stops the run and prints the reply body, so a failing endpoint shows its own error.
    if (reply.status != 200)
        qFatal("reading %s failed: %s", qPrintable(path), reply.body.constData());
    return reply.json;
}

void TestServerDemo::printsWorkingSignIns()
{
    QCOMPARE(m_admin.role, QStringLiteral("admin"));
    QCOMPARE(m_staff.role, QStringLiteral("staff"));
    // Each username and password must appear verbatim in the text a person would read.
    const QString printed = describeDemoCompany(m_demo);
    for (const DemoSignIn &person : std::as_const(m_demo.people)) {
        QVERIFY(printed.contains(person.username));
        QVERIFY(printed.contains(person.password));
        // Every demo password must be at least 12 characters long.
        QVERIFY(person.password.size() >= 12);
    }
    QVERIFY(printed.contains(QStringLiteral("Administrator")));
    QVERIFY(m_demo.people.at(0).password != m_demo.people.at(1).password);
}

void TestServerDemo::fiveCustomersOneOwedOneOwing()
{
    // A page size of 500 brings every party back in one page, so the loop below sees all of them.
    const QJsonObject page = read(QStringLiteral("/parties?pageSize=500")).toObject();
    QCOMPARE(page.value("total").toInteger(), 5);
    int owed = 0;
    int owing = 0;
    for (const QJsonValue &item : page.value("items").toArray()) {
        const qint64 balance = item.toObject().value("balancePesewas").toInteger();
        // Each comparison adds 0 or 1, and a zero balance counts in neither tally.
        owed += balance > 0;
        owing += balance < 0;
    }
    QCOMPARE(owed, 1);
    QCOMPARE(owing, 1);
    QVERIFY(read(QStringLiteral("/settings")).toObject().value("goldBoardPricePesewas").toInteger()
            > 0);
}

void TestServerDemo::moneyInTheVaultAndWithStaff()
{
    const QJsonObject balances = read(QStringLiteral("/treasury/balances")).toObject();
    QVERIFY(balances.value("vault").toInteger() > 0);
    QVERIFY(balances.value("staff").toInteger() > 0);
    // The staff member asks with their own token, and their holding must equal the company-wide
    // staff figure the admin sees.
    const Reply mine = h().get(QStringLiteral("/treasury/my-holding"), m_staff.accessToken);
    QVERIFY(mine.object().value("holdingPesewas").toInteger() > 0);
    QCOMPARE(mine.object().value("holdingPesewas").toInteger(),
             balances.value("staff").toInteger());
}

void TestServerDemo::aWeekOfTradeWithAggregatorsAndADelivery()
{
    const QJsonObject purchases = read(QStringLiteral("/purchases?pageSize=100")).toObject();
    QSet<QString> days;
    for (const QJsonValue &item : purchases.value("items").toArray())
        days.insert(item.toObject().value("date").toString());
    QVERIFY(days.size() >= 5);

    const QJsonArray aggregators
        = read(QStringLiteral("/aggregators?pageSize=100")).toObject().value("items").toArray();
    QCOMPARE(aggregators.size(), 2);
    int deliveries = 0;
    bool funded = false;
    for (const QJsonValue &item : aggregators) {
        // Each aggregator is fetched by id to read its deliveries and the money it received.
        const QJsonObject one
            = read(QStringLiteral("/aggregators/%1").arg(item.toObject().value("id").toInteger()))
                  .toObject();
        deliveries += one.value("deliveries").toArray().size();
        funded = funded || one.value("receivedPesewas").toInteger() > 0;
    }
    // Exactly one delivery must exist across both aggregators.
    QCOMPARE(deliveries, 1);
    QVERIFY(funded);
}

// Every figure came through the endpoints, so the company's books hold together.
void TestServerDemo::theBooksAgree()
{
    const QJsonArray customers
        = read(QStringLiteral("/parties?pageSize=500")).toObject().value("items").toArray();
    for (const QJsonValue &customer : customers) {
        const qint64 id = customer.toObject().value("id").toInteger();
        // Each customer's statement must close on the same balance the party list reports.
        QCOMPARE(read(QStringLiteral("/parties/%1/statement").arg(id))
                     .toObject()
                     .value("closingBalancePesewas")
                     .toInteger(),
                 customer.toObject().value("balancePesewas").toInteger());
    }
    // verify() returning no value is the test's sign of an intact audit log.
    QVERIFY(h().server().auditLog().verify() == std::nullopt);
}

// Books the endpoints wrote keep every rule a restore holds them to.
void TestServerDemo::theBooksRestoreAsExported()
{
    // The export wraps the books as a JSON string inside a JSON reply, so the content is parsed a
    // second time.
    const auto books = [this] {
        const QString content
            = read(QStringLiteral("/backups/export")).toObject().value("content").toString();
        return QJsonDocument::fromJson(content.toUtf8()).object();
    };
    const QJsonObject before = books();
    const QJsonObject data = before.value("data").toObject();
    // Each of these tables must hold rows, so the restore below has real records of every kind to
    // check.
    const QStringList kinds{QStringLiteral("purchases"),
                            QStringLiteral("ledger_entries"),
                            QStringLiteral("stock_batches"),
                            QStringLiteral("deliveries"),
                            QStringLiteral("stock_takes"),
                            QStringLiteral("customer_payments")};
    for (const QString &table : kinds)
        QVERIFY2(!data.value(table).toArray().isEmpty(), qPrintable(table));
    // The exact exported document is sent back for restore.
    const Reply restored
        = h().post(QStringLiteral("/backups/restore"),
                   {{"content", QString::fromUtf8(QJsonDocument(before).toJson())}},
                   m_admin.accessToken);
    QVERIFY2(restored.status == 200, restored.body.constData());
    // Only the data section is compared, since other top-level fields of the export may differ
    // between the two runs.
    QCOMPARE(books().value("data"), before.value("data"));
}

void TestServerDemo::eachRunIsAFreshCompany()
{
    // Seeding again on the same server must produce new sign-in names rather than reuse the first
    // ones.
    const DemoCompany again = seedDemoCompany(h().server().router(), h().server().context());
    QVERIFY(again.people.at(0).username != m_demo.people.at(0).username);
    const Account admin = h().signIn(again.people.at(0).username, again.people.at(0).password);
    // The new admin sees exactly 5 parties, so the first company's customers are not visible to
    // it.
    QCOMPARE(
        h().get(QStringLiteral("/parties"), admin.accessToken).object().value("total").toInteger(),
        5);
}

// scripts/run starts the server with --demo and shows what it prints.
void TestServerDemo::commandLinePrintsSignInsThenServes()
{
    QTemporaryDir dataDir;
    QProcess server;
    // Merging the output channels lets one read loop catch the printed lines whichever stream they
    // go to.
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system choose a free port, and the real port is parsed from the printed
    // output below.
    server.start(qEnvironmentVariable("TAMRIK_SERVER_BINARY"),
                 {QStringLiteral("--demo"),
                  QStringLiteral("--listen"),
                  QStringLiteral("127.0.0.1:0"),
                  QStringLiteral("--database"),
                  h().databaseUrl(),
                  QStringLiteral("--data-dir"),
                  dataDir.path()});
    QByteArray printed;
    // Keeps reading until the serving line appears, giving up after 60 seconds without any new
    // output.
    while (!printed.contains("Serving on") && server.waitForReadyRead(60000))
        printed += server.readAll();
    // Once a request is answered the server is in its serving loop, where a stop is heard.
    const QRegularExpressionMatch serving
        = QRegularExpression(QStringLiteral("Serving on http://127.0.0.1:(\\d+)"))
              .match(QString::fromUtf8(printed));
    QVERIFY2(serving.hasMatch(), printed.constData());
    // Connects to the port captured from the printed line.
    httplib::Client client("127.0.0.1", serving.captured(1).toInt());
    QVERIFY(client.Get("/treasury/balances"));
    server.terminate();
    QVERIFY(server.waitForFinished(60000));
    // Captures the role word, the sign-in name and the password from each printed sign-in line.
    const QRegularExpression line(
        QStringLiteral("(Administrator|Staff)\\): sign-in name (\\S+), password (\\S+)\n"));
    QList<QStringList> people;
    for (auto it = line.globalMatch(QString::fromUtf8(printed)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Drops the whole-match capture, keeping the role, name and password.
        people << match.capturedTexts().mid(1);
    }
    QCOMPARE(people.size(), 2);
    for (const QStringList &person : std::as_const(people)) {
        // The harness server shares the database given to the process, so the printed credentials
        // must sign in here with the matching role.
        const Account account = h().signIn(person.at(1), person.at(2));
        QCOMPARE(account.role,
                 person.at(0) == QStringLiteral("Staff") ? QStringLiteral("staff")
                                                         : QStringLiteral("admin"));
    }
}

TAMRIK_SERVER_TEST_MAIN(TestServerDemo)
#include "tst_server_demo.moc"
