/*
 * Checks the live-server rig that screen tests rely on. A client signed in as either role must
 * report that role and land on a placeholder page at /customers. A party created through the API
 * client must then come back from the list call.
 */
#include "tests/support/liveserver.h"

#include "core/api/apiclient.h"
#include "core/router/placeholderpage.h"
#include "tests/support/outcome.h"
#include "tests/support/standinroutes.h"

#include <QJsonArray>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

RouteTable placeholders()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    return routes;
}

} // namespace

// The rig every screen test stands on: a signed-in client that reaches the real server.
class TestLiveServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signsInAs_data();
    void signsInAs();
    void writesAndReadsThroughTheClient();
};

void TestLiveServer::signsInAs_data()
{
    QTest::addColumn<LiveClient::As>("who");
    QTest::addColumn<Role>("role");
    QTest::addRow("administrator") << LiveClient::As::Admin << Role::Admin;
    QTest::addRow("staff") << LiveClient::As::Staff << Role::Staff;
}

void TestLiveServer::signsInAs()
{
    // Each row pairs the sign-in choice with the role the auth object must report straight after
    // construction.
    QFETCH(LiveClient::As, who);
    QFETCH(Role, role);
    LiveCompany company;
    LiveClient client(company, who, placeholders());
    QCOMPARE(client.auth.currentRole(), std::optional<Role>(role));
    client.open(QStringLiteral("/customers"));
    // QTRY_VERIFY polls while events run, because the page appears only after the router has
    // handled the open.
    QTRY_VERIFY(qobject_cast<PlaceholderPage *>(client.page()) != nullptr);
    QCOMPARE(client.router.location().path(), QStringLiteral("/customers"));
}

void TestLiveServer::writesAndReadsThroughTheClient()
{
    LiveCompany company;
    LiveClient client(company, LiveClient::As::Staff, placeholders());
    auto created = client.api.parties().create(
        {{"name", QStringLiteral("Akosua Boateng")}, {"phone", QStringLiteral("0244123456")}});
    // The API calls return futures, so each is polled until finished before outcomeOf reads its
    // result.
    QTRY_VERIFY(created.isFinished());
    QVERIFY(outcomeOf(created).value.has_value());
    auto listed = client.api.parties().list({});
    QTRY_VERIFY(listed.isFinished());
    const Outcome answer = outcomeOf(listed);
    QVERIFY(answer.value.has_value());
    const QJsonArray items = answer.value->toObject().value(QStringLiteral("items")).toArray();
    // Exactly one item is expected, so the company built at the top of this test must hold no
    // other party.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Akosua Boateng"));
}

QTEST_MAIN(TestLiveServer)
#include "tst_liveserver.moc"
