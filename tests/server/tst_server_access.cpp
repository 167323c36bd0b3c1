/*
 * Checks the server's access rules over HTTP with one harness per backend. Each endpoint in a
 * table is called by a person of each role and must give exactly 403 for the roles not listed. The
 * same endpoints must give 401 with no token or with an invalid one. initTestCase builds a first
 * company with one person per role, and a second company whose administrator then tries to read
 * and change the first company's records. All tests share that one harness and its people, so the
 * table's bodies must leave every account as it was.
 */
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace tamrik::test;

namespace {

const QString kMissingId = QStringLiteral("999999");

} // namespace

// Every endpoint against every role, written out here independently of the server's own table,
// and every endpoint of one company against another company's records.
class TestServerAccess : public QObject
{
    Q_OBJECT

public:
    explicit TestServerAccess(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    // Destroying the harness stops the server and, on PostgreSQL, drops its database before main
    // runs the next backend.
    void cleanupTestCase() { m_harness.reset(); }

    void roleSweep_data();
    void roleSweep();
    // Reuses the role table, so every endpoint in it is also called without a valid token.
    void signedInEndpointsNeedAToken_data() { roleSweep_data(); }
    void signedInEndpointsNeedAToken();
    void secondCompanySeesNothingOfTheFirst();
    void secondCompanyChangesNothingOfTheFirst();

private:
    ServerHarness &h() { return *m_harness; }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    QMap<QString, Account> m_people;
    Account m_otherAdmin;
};

void TestServerAccess::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    const Account admin = h().newCompany(QStringLiteral("first"));
    m_people.insert(QStringLiteral("admin"), admin);
    // Five people in all, keyed by role. QMap iterates them in key order, so roleSweep calls each
    // endpoint as admin first.
    for (const QString role : {"manager", "supervisor", "staff", "viewer"})
        m_people.insert(role, h().addPerson(admin, role));
    m_otherAdmin = h().newCompany(QStringLiteral("second"));
}

void TestServerAccess::roleSweep_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("allowed");

    const QStringList everyone{"admin", "manager", "supervisor", "staff", "viewer"};
    const QStringList company{"admin"};
    const QStringList seeAllOrCompany{"admin", "manager", "supervisor", "viewer"};
    const QStringList settings{"admin", "manager"};
    const QStringList audit{"admin", "manager", "viewer"};
    // Bodies and ids are chosen so that an allowed call is refused for its content, changing
    // nothing.
    QTest::addRow("GET /auth/me") << "GET"
                                  << "/auth/me" << QJsonObject{} << everyone;
    QTest::addRow("POST /auth/change-password")
        << "POST"
        << "/auth/change-password" << QJsonObject{} << everyone;
    QTest::addRow("GET /users") << "GET"
                                << "/users" << QJsonObject{} << seeAllOrCompany;
    QTest::addRow("POST /users") << "POST"
                                 << "/users" << QJsonObject{} << company;
    QTest::addRow("PUT /users/id/role")
        << "PUT"
        << "/users/" + kMissingId + "/role" << QJsonObject{{"role", "staff"}} << company;
    QTest::addRow("PUT /users/id/active")
        << "PUT"
        << "/users/" + kMissingId + "/active" << QJsonObject{{"active", true}} << company;
    QTest::addRow("PUT /users/id/password")
        << "PUT"
        << "/users/" + kMissingId + "/password" << QJsonObject{} << company;
    QTest::addRow("DELETE /users/id") << "DELETE"
                                      << "/users/" + kMissingId << QJsonObject{} << company;
    QTest::addRow("GET /settings") << "GET"
                                   << "/settings" << QJsonObject{} << everyone;
    QTest::addRow("PUT /settings")
        << "PUT"
        << "/settings" << QJsonObject{{"idleLockMinutes", 999}} << settings;
    QTest::addRow("GET /settings/logo") << "GET"
                                        << "/settings/logo" << QJsonObject{} << everyone;
    QTest::addRow("PUT /settings/logo") << "PUT"
                                        << "/settings/logo" << QJsonObject{} << settings;
    QTest::addRow("DELETE /settings/logo") << "DELETE"
                                           << "/settings/logo" << QJsonObject{} << settings;
    QTest::addRow("GET /audit") << "GET"
                                << "/audit" << QJsonObject{} << audit;
    QTest::addRow("POST /client-errors") << "POST"
                                         << "/client-errors" << QJsonObject{} << everyone;
}

void TestServerAccess::roleSweep()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, allowed);
    for (auto it = m_people.cbegin(); it != m_people.cend(); ++it) {
        const Reply reply
            = h().request(method, path, QJsonDocument(body).toJson(), it.value().accessToken);
        if (allowed.contains(it.key())) {
            // An allowed role may still get a 4xx answer for the content of its request. Only 401,
            // 403 and 5xx count as a refusal or a failure.
            QVERIFY2(reply.status != 403 && reply.status != 401 && reply.status < 500,
                     qPrintable(QStringLiteral("%1 was refused: %2")
                                    .arg(it.key(), QString::fromUtf8(reply.body))));
        } else {
            // A role outside the list must get exactly 403 with code forbidden, not some other
            // error.
            QVERIFY2(reply.status == 403,
                     qPrintable(QStringLiteral("%1 got %2").arg(it.key()).arg(reply.status)));
            QCOMPARE(reply.code(), QStringLiteral("forbidden"));
        }
    }
}

void TestServerAccess::signedInEndpointsNeedAToken()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    // Both the empty token and a malformed one must give 401 unauthorized, even on endpoints open
    // to every role.
    for (const QString &token : {QString(), QStringLiteral("not-a-token")}) {
        const Reply reply = h().request(method, path, QJsonDocument(body).toJson(), token);
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.code(), QStringLiteral("unauthorized"));
    }
}

void TestServerAccess::secondCompanySeesNothingOfTheFirst()
{
    const Account &firstAdmin = m_people.value(QStringLiteral("admin"));
    // Gives the first company a business name, which the second company must then find in neither
    // its settings nor its audit summaries.
    QCOMPARE(h().put(QStringLiteral("/settings"),
                     {{"businessName", "First Traders"}},
                     firstAdmin.accessToken)
                 .status,
             204);

    const QJsonArray users
        = h().get(QStringLiteral("/users"), m_otherAdmin.accessToken).json.toArray();
    // The second company lists only its own administrator, although the first company has five
    // people.
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.at(0).toObject().value("id").toInteger(), m_otherAdmin.id);

    QVERIFY(h().get(QStringLiteral("/settings"), m_otherAdmin.accessToken)
                .object()
                .value("businessName")
                .toString()
            != QStringLiteral("First Traders"));
    // The page size is large enough to take every entry in one page. Each entry must name the
    // second company's owner, whose full name newCompany built from the tag "second".
    const QJsonArray entries
        = h().get(QStringLiteral("/audit?pageSize=100000"), m_otherAdmin.accessToken)
              .object()
              .value("items")
              .toArray();
    // A non-empty list ensures the loop below actually checks something.
    QVERIFY(!entries.isEmpty());
    for (const QJsonValue &entry : entries)
        QVERIFY2(
            !entry.toObject().value("summary").toString().contains(QStringLiteral("First Traders"))
                && entry.toObject().value("userName").toString() == QStringLiteral("Owner second"),
            qPrintable(entry.toObject().value("summary").toString()));
    // Asking for the first company's people by id finds nothing either.
    const Reply byUser
        = h().get(QStringLiteral("/audit?userId=%1").arg(firstAdmin.id), m_otherAdmin.accessToken);
    QCOMPARE(byUser.object().value("total").toInteger(), 0);
}

void TestServerAccess::secondCompanyChangesNothingOfTheFirst()
{
    const Account &staff = m_people.value(QStringLiteral("staff"));
    const QString base = QStringLiteral("/users/%1").arg(staff.id);
    const QString token = m_otherAdmin.accessToken;
    // Every change aimed at the first company's staff member gets 404, the same status a missing
    // user gets, not 403.
    QCOMPARE(h().put(base + "/role", {{"role", "admin"}}, token).status, 404);
    QCOMPARE(h().put(base + "/active", {{"active", false}}, token).status, 404);
    QCOMPARE(h().put(base + "/password",
                     {{"newPassword", "taken over"}, {"currentPassword", m_otherAdmin.password}},
                     token)
                 .status,
             404);
    QCOMPARE(h().del(base, token).status, 404);
    // The same delete is repeated to check its error code as well as its status.
    QCOMPARE(h().del(base, token).code(), QStringLiteral("not_found"));

    // Afterwards the staff member must be unchanged: the token still works, the role is still
    // staff and the old password still signs in.
    const Reply me = h().get(QStringLiteral("/auth/me"), staff.accessToken);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value("role").toString(), QStringLiteral("staff"));
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", staff.username}, {"password", staff.password}})
                 .status,
             200);
}

// Expands to main, which runs this class on SQLite and, when configured, again on PostgreSQL.
TAMRIK_SERVER_TEST_MAIN(TestServerAccess)
#include "tst_server_access.moc"
