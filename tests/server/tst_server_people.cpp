/*
 * Exercises the server's people endpoints through one ServerHarness, covering adding people,
 * refusing bad input, guarding the last active administrator, switching accounts off and on,
 * password resets by an administrator, and removal. Each test makes its own company with
 * newCompany, so the /users list it reads holds only that test's people. The listed and isListed
 * helpers read that list with an administrator's token. Every request goes through h(), which is
 * valid only between initTestCase and cleanupTestCase.
 */
#include "tests/server/servertestmain.h"

#include <QJsonArray>

using namespace tamrik::test;

class TestServerPeople : public QObject
{
    Q_OBJECT

public:
    // The backend is only stored here; the harness is built from it in initTestCase.
    explicit TestServerPeople(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // One harness serves every test function in this class; cleanupTestCase releases it after the
    // last one.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void addsPeopleWithSignInNamesFromFirstNames();
    void addRefusals_data();
    void addRefusals();
    void lastActiveAdministratorIsKept();
    void deactivateAndReactivate();
    void administratorResetsAPassword();
    void removeDeletesOrArchives();

private:
    // Dereferences without a check, so calling it before initTestCase or after cleanupTestCase is
    // undefined behaviour.
    ServerHarness &h() { return *m_harness; }
    QJsonArray listed(const Account &admin)
    {
        // Gives an empty array when the reply is not a JSON array, so a refused request reads as
        // an empty list rather than failing here.
        return h().get(QStringLiteral("/users"), admin.accessToken).json.toArray();
    }
    bool isListed(const Account &admin, qint64 id);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

// Scans the whole list for a matching id field; an account missing from the reply for any reason
// gives false.
bool TestServerPeople::isListed(const Account &admin, qint64 id)
{
    for (const QJsonValue &user : listed(admin)) {
        if (user.toObject().value("id").toInteger() == id)
            return true;
    }
    return false;
}

void TestServerPeople::addsPeopleWithSignInNamesFromFirstNames()
{
    const Account admin = h().newCompany(QStringLiteral("names"));
    // The name is padded with spaces and carries accents. The reply must give it trimmed, and the
    // sign-in name must start with the unaccented, lower-case first name.
    const Reply first = h().post(
        QStringLiteral("/users"),
        {{"fullName", "  Kwámé Boateng "}, {"password", "staff password"}, {"role", "supervisor"}},
        admin.accessToken);
    QCOMPARE(first.status, 201);
    QCOMPARE(first.object().value("fullName").toString(), QStringLiteral("Kwámé Boateng"));
    const QString name = first.object().value("username").toString();
    QVERIFY2(name.startsWith(QStringLiteral("kwame")), qPrintable(name));
    // The same first name again, this time with an email. The sign-in name must still start with
    // it but differ from the first one.
    const Reply second = h().post(QStringLiteral("/users"),
                                  {{"fullName", "Kwame Mensah"},
                                   {"password", "staff password"},
                                   {"role", "staff"},
                                   {"email", "kwame.m@example.com"}},
                                  admin.accessToken);
    QCOMPARE(second.status, 201);
    const QString secondName = second.object().value("username").toString();
    QVERIFY(secondName.startsWith(QStringLiteral("kwame")) && secondName != name);

    const QJsonArray users = listed(admin);
    // Three entries: the owner made by newCompany plus the two just added. Index 2 must be the
    // second person added.
    QCOMPARE(users.size(), 3);
    const QJsonObject kwame = users.at(2).toObject();
    QCOMPARE(kwame.value("role").toString(), QStringLiteral("staff"));
    QCOMPARE(kwame.value("active").toBool(), true);
    QCOMPARE(kwame.value("archived").toBool(), false);
    QCOMPARE(kwame.value("email").toString(), QStringLiteral("kwame.m@example.com"));
    // The first person was added without an email, and the list leaves the key out rather than
    // sending an empty value.
    QVERIFY(!users.at(1).toObject().contains("email"));
    // Sign-in by the address the administrator typed works straight away.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", "kwame.m@example.com"}, {"password", "staff password"}})
                 .status,
             200);
}

void TestServerPeople::addRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Builds a request body; a null email leaves the key out, so only the bad-email row sends one.
    const auto person
        = [](QJsonValue name, QJsonValue email, QJsonValue password, QJsonValue role) {
              QJsonObject body{{"fullName", name}, {"password", password}, {"role", role}};
              if (!email.isNull())
                  body.insert("email", email);
              return body;
          };
    // A name that trims to a single letter is refused as if no name were given.
    QTest::addRow("one letter") << person(" A ", QJsonValue(), "long password", "staff")
                                << "fullName"
                                << "Enter a name";
    QTest::addRow("bad email") << person("Ama Owusu", "ama@", "long password", "staff") << "email"
                               << "Enter a valid email address";
    // Nine digits is one short of the ten-character minimum for a new person's password.
    QTest::addRow("nine characters")
        << person("Ama Owusu", QJsonValue(), "123456789", "staff") << "password"
        << "At least 10 characters";
    QTest::addRow("unknown role") << person("Ama Owusu", QJsonValue(), "long password", "boss")
                                  << "role"
                                  << "Choose a role";
    // A number where text belongs gets the type message, not the name rule's message.
    QTest::addRow("name not text")
        << person(42, QJsonValue(), "long password", "staff") << "fullName"
        << "Enter text here.";
}

void TestServerPeople::addRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    // A fresh company per row, so afterwards the list should hold only the owner; a length of 1
    // shows the refused person was not stored.
    const Account admin = h().newCompany(QStringLiteral("refuse"));
    const Reply reply = h().post(QStringLiteral("/users"), body, admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    QCOMPARE(listed(admin).size(), 1);
}

void TestServerPeople::lastActiveAdministratorIsKept()
{
    const Account admin = h().newCompany(QStringLiteral("lastadmin"));
    const QString self = QStringLiteral("/users/%1").arg(admin.id);
    // With a single administrator, demoting, switching off and deleting that account must each be
    // refused with 409.
    const Reply demote = h().put(self + "/role", {{"role", "manager"}}, admin.accessToken);
    QCOMPARE(demote.status, 409);
    QVERIFY(!demote.field(QStringLiteral("role")).isEmpty());
    QCOMPARE(h().put(self + "/active", {{"active", false}}, admin.accessToken).status, 409);
    QCOMPARE(h().del(self, admin.accessToken).status, 409);

    // A second, inactive administrator does not count.
    const Account second = h().addPerson(admin, QStringLiteral("admin"));
    // Switching the second administrator off succeeds. Demoting the first is still refused,
    // because an inactive administrator does not count.
    QCOMPARE(h().put(QStringLiteral("/users/%1/active").arg(second.id),
                     {{"active", false}},
                     admin.accessToken)
                 .status,
             204);
    QCOMPARE(h().put(self + "/role", {{"role", "manager"}}, admin.accessToken).status, 409);
    QCOMPARE(h().put(QStringLiteral("/users/%1/active").arg(second.id),
                     {{"active", true}},
                     admin.accessToken)
                 .status,
             204);
    // Once the second administrator is active again, the demotion goes through.
    QCOMPARE(h().put(self + "/role", {{"role", "manager"}}, admin.accessToken).status, 204);
    // The role applies at once: the former administrator can no longer manage people.
    QCOMPARE(
        h().get(QStringLiteral("/auth/me"), admin.accessToken).object().value("role").toString(),
        QStringLiteral("manager"));
    // An empty body gets 403, not 422. So the permission check runs before the body is checked,
    // and the same token already carries the new role.
    QCOMPARE(h().post(QStringLiteral("/users"), {}, admin.accessToken).status, 403);
}

void TestServerPeople::deactivateAndReactivate()
{
    const Account admin = h().newCompany(QStringLiteral("active"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const QString path = QStringLiteral("/users/%1/active").arg(staff.id);
    // A string where a boolean belongs is refused with 422.
    QCOMPARE(h().put(path, {{"active", "no"}}, admin.accessToken).status, 422);
    QCOMPARE(h().put(path, {{"active", false}}, admin.accessToken).status, 204);
    // Signing in with the right password gives the account_disabled code, yet the person is still
    // in the list.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", staff.username}, {"password", staff.password}})
                 .code(),
             QStringLiteral("account_disabled"));
    QVERIFY(isListed(admin, staff.id));
    QCOMPARE(h().put(path, {{"active", true}}, admin.accessToken).status, 204);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", staff.username}, {"password", staff.password}})
                 .status,
             200);
}

void TestServerPeople::administratorResetsAPassword()
{
    const Account admin = h().newCompany(QStringLiteral("reset"));
    const Reply created = h().post(QStringLiteral("/users"),
                                   {{"fullName", "Adwoa Reset"},
                                    {"password", "first password"},
                                    {"role", "staff"},
                                    {"email", "adwoa.reset@example.com"}},
                                   admin.accessToken);
    const qint64 id = created.object().value("id").toInteger();
    const Account staff = h().signIn(created.object().value("username").toString(),
                                     QStringLiteral("first password"));
    const QString path = QStringLiteral("/users/%1/password").arg(id);

    // Resetting someone else's password needs the administrator's own current password; a wrong
    // one is refused on currentPassword.
    const Reply wrongOwn = h().put(
        path, {{"newPassword", "fresh1"}, {"currentPassword", "not mine"}}, admin.accessToken);
    QCOMPARE(wrongOwn.status, 422);
    QVERIFY(!wrongOwn.field(QStringLiteral("currentPassword")).isEmpty());
    // Here the new password has a 6-character minimum, lower than the ten required when adding a
    // person, so five characters are refused.
    const Reply tooShort = h().put(
        path, {{"newPassword", "five5"}, {"currentPassword", admin.password}}, admin.accessToken);
    QCOMPARE(tooShort.field(QStringLiteral("newPassword")),
             QStringLiteral("At least 6 characters"));
    // Leaving currentPassword out gets a message of its own.
    QCOMPARE(h().put(path, {{"newPassword", "fresh1"}}, admin.accessToken)
                 .field(QStringLiteral("currentPassword")),
             QStringLiteral("Enter your own password to confirm"));

    QCOMPARE(h().put(path,
                     {{"newPassword", "fresh1"}, {"currentPassword", admin.password}},
                     admin.accessToken)
                 .status,
             204);
    // The staff member's earlier token stops working after the reset, so their existing sessions
    // end, and the new password signs in.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), staff.accessToken).status, 401);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", staff.username}, {"password", "fresh1"}})
                 .status,
             200);
    // The notice mailed to the staff address must say they were signed out and must not contain
    // the new password.
    const QString notice = h().lastMailTo(QStringLiteral("adwoa.reset@example.com"));
    QVERIFY(notice.contains(QStringLiteral("signed out everywhere")));
    QVERIFY(!notice.contains(QStringLiteral("fresh1")));
}

void TestServerPeople::removeDeletesOrArchives()
{
    const Account admin = h().newCompany(QStringLiteral("remove"));
    const Account idle = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Yaa Idle"));
    // A person with no recorded activity is deleted outright: the outcome is deleted, they are
    // gone from the list, and sign-in is refused.
    const Reply deleted = h().del(QStringLiteral("/users/%1").arg(idle.id), admin.accessToken);
    QCOMPARE(deleted.status, 200);
    QCOMPARE(deleted.object().value("outcome").toString(), QStringLiteral("deleted"));
    QVERIFY(!isListed(admin, idle.id));
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", idle.username}, {"password", idle.password}})
                 .status,
             401);

    // A manager who changed the settings has a record with their name on it.
    const Account manager
        = h().addPerson(admin, QStringLiteral("manager"), QStringLiteral("Esi Worker"));
    QCOMPARE(
        h().put(QStringLiteral("/settings"), {{"weightUnit", "oz"}}, manager.accessToken).status,
        204);
    // The same delete call now reports archived. The account leaves the list, and both its
    // existing token and its password stop working.
    const Reply archived = h().del(QStringLiteral("/users/%1").arg(manager.id), admin.accessToken);
    QCOMPARE(archived.object().value("outcome").toString(), QStringLiteral("archived"));
    QVERIFY(!isListed(admin, manager.id));
    QCOMPARE(h().get(QStringLiteral("/auth/me"), manager.accessToken).status, 401);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", manager.username}, {"password", manager.password}})
                 .status,
             401);
    // The sign-in name stays with the archived account; a newcomer of that name gets another.
    const Account again
        = h().addPerson(admin, QStringLiteral("manager"), QStringLiteral("Esi Worker"));
    QVERIFY(again.username != manager.username);
    // Deleting the archived account again gives 404, so archived accounts are no longer found by
    // id.
    QCOMPARE(h().del(QStringLiteral("/users/%1").arg(manager.id), admin.accessToken).status, 404);
}

TAMRIK_SERVER_TEST_MAIN(TestServerPeople)
#include "tst_server_people.moc"
