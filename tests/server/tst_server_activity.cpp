/*
 * Reads the server's audit_log table directly through its Database to check the entry each write
 * adds. Each check takes a company's entry count before the write, expects exactly one more
 * afterwards, and compares the row with the highest seq field by field. The data-driven slots
 * replace the "deposit" placeholder with a deposit made for that row, add staffId to rows that
 * have a direction, and give every request a new requestId. The same requestId is then sent again
 * to check that a repeat adds no entry, and refused writes are checked against both the audit and
 * ledger row counts.
 */
#include "server/audit/auditlog.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// The entries the account and money writes leave in the activity log: the exact text, who it is
// attributed to and what it names, and nothing at all when the write is refused.
class TestServerActivity : public QObject
{
    Q_OBJECT

public:
    // Only stores the backend; the harness is built in initTestCase.
    explicit TestServerActivity(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // One harness serves every slot and every data row, so each row makes its own company to keep
    // its entry counts apart.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void accountWritesLeaveTheirEntries();
    void moneyWritesLeaveTheirEntries_data();
    void moneyWritesLeaveTheirEntries();
    void refusedWritesLeaveNoEntry_data();
    void refusedWritesLeaveNoEntry();

private:
    // One audit_log row, with fields in the same order as the SELECT in newestOf.
    struct Entry
    {
        // Kept as the raw column value and read with toLongLong when compared.
        QVariant userId;
        QString userName;
        QString action;
        QString entityType;
        QString entityId;
        QString summary;
    };

    ServerHarness &h() { return *m_harness; }
    // The harness server's own database, so the queries see exactly what the server wrote.
    Database &db() { return h().server().database(); }
    qint64 companyOf(qint64 userId);
    qint64 entriesOf(qint64 companyId);
    Entry newestOf(qint64 companyId);
    // The code in the newest e-mail to the address.
    QString mailedCode(const QString &address, const QString &pattern);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

qint64 TestServerActivity::companyOf(qint64 userId)
{
    return db()
        .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {userId})
        .toLongLong();
}

// Counts only this company's entries, so entries written for other companies in the same run do
// not change before/after comparisons.
qint64 TestServerActivity::entriesOf(qint64 companyId)
{
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE company_id = ?"), {companyId})
        .toLongLong();
}

// The highest seq is taken as the newest entry; a company with no entries gives a default Entry
// whose empty fields fail any comparison.
TestServerActivity::Entry TestServerActivity::newestOf(qint64 companyId)
{
    QSqlQuery row = db().exec(
        QStringLiteral("SELECT user_id, user_name, action, entity_type, entity_id, summary FROM "
                       "audit_log WHERE company_id = ? ORDER BY seq DESC LIMIT 1"),
        {companyId});
    if (!row.next())
        return {};
    return Entry{row.value(0),
                 row.value(1).toString(),
                 row.value(2).toString(),
                 row.value(3).toString(),
                 row.value(4).toString(),
                 row.value(5).toString()};
}

// Matches the pattern against the whole newest mail to the address; captured(0) is empty when
// nothing matches, which the caller checks.
QString TestServerActivity::mailedCode(const QString &address, const QString &pattern)
{
    return QRegularExpression(pattern).match(h().lastMailTo(address)).captured(0);
}

// Goes through registration, confirmation, password change, reset and recovery, and expects one
// entry for each step, attributed to the user and naming that user.
void TestServerActivity::accountWritesLeaveTheirEntries()
{
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("activity"));
    const Reply registered = h().post(QStringLiteral("/auth/register"),
                                      {{"companyName", "Activity Gold Ltd"},
                                       {"fullName", "Efua Owusu"},
                                       {"email", email},
                                       {"password", "first-password-1"}});
    QCOMPARE(registered.status, 201);
    // The user id and username are read from the users table, since the register reply is only
    // used here for its recovery code.
    const qint64 userId
        = db().scalar(QStringLiteral("SELECT id FROM users WHERE email = ?"), {email}).toLongLong();
    const QString username
        = db().scalar(QStringLiteral("SELECT username FROM users WHERE id = ?"), {userId})
              .toString();
    const qint64 company = companyOf(userId);
    // Checks that exactly one entry was added since before and that it names the registered user,
    // both as actor and as the entity.
    const auto expectOneMore = [&](qint64 before, const QString &action, const QString &summary) {
        QCOMPARE(entriesOf(company), before + 1);
        const Entry newest = newestOf(company);
        QCOMPARE(newest.action, action);
        QCOMPARE(newest.summary, summary);
        QCOMPARE(newest.userId.toLongLong(), userId);
        QCOMPARE(newest.userName, QStringLiteral("Efua Owusu"));
        QCOMPARE(newest.entityType, QStringLiteral("user"));
        QCOMPARE(newest.entityId, QString::number(userId));
    };
    // before is 0 because the company did not exist until this registration.
    expectOneMore(0,
                  QStringLiteral("company_created"),
                  QStringLiteral("Created Activity Gold Ltd with administrator Efua Owusu (%1)")
                      .arg(username));

    const QString link
        = QUrl(h().confirmationLinkFor(email)).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    QCOMPARE(h().get(link).status, 200);
    expectOneMore(1, QStringLiteral("email_confirmed"), QStringLiteral("Confirmed %1").arg(email));

    const Account signedIn = h().signIn(email, QStringLiteral("first-password-1"));
    // Re-read instead of assumed, so the test does not depend on whether signing in writes
    // entries.
    qint64 before = entriesOf(company);
    QCOMPARE(h().post(QStringLiteral("/auth/change-password"),
                      {{"current", "first-password-1"}, {"next", "second-password-2"}},
                      signedIn.accessToken)
                 .status,
             204);
    expectOneMore(before,
                  QStringLiteral("password_changed"),
                  username + QStringLiteral(" changed their password"));

    QCOMPARE(h().post(QStringLiteral("/auth/forgot-password"), {{"identifier", email}}).status,
             204);
    const QString code = mailedCode(email, QStringLiteral("\\b[A-Z0-9]{4}-[A-Z0-9]{4}\\b"));
    QVERIFY(!code.isEmpty());
    before = entriesOf(company);
    QCOMPARE(h().post(QStringLiteral("/auth/reset-password"),
                      {{"identifier", email}, {"code", code}, {"password", "third-password-3"}})
                 .status,
             204);
    expectOneMore(before,
                  QStringLiteral("password_reset"),
                  username + QStringLiteral(" set a new password with an emailed code"));

    before = entriesOf(company);
    // Uses the recovery code returned at registration, which has not been spent yet.
    QCOMPARE(h().post(QStringLiteral("/auth/recovery-code"),
                      {{"identifier", username},
                       {"code", registered.object().value("recoveryCode").toString()},
                       {"password", "fourth-password-4"}})
                 .status,
             200);
    expectOneMore(before,
                  QStringLiteral("recovery_code_used"),
                  username + QStringLiteral(" set a new password with the recovery code"));
    QVERIFY(!h().server().auditLog().verify());
}

// Each row posts one treasury write and gives the action and exact summary the server must log for
// it.
void TestServerActivity::moneyWritesLeaveTheirEntries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body"); // groupId "deposit": the deposit made for the row
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("summary"); // {group}: the deposit's group id

    // 150,000 pesewas is GH₵ 1,500.00 at 100 pesewas to the cedi.
    QTest::addRow("transfer") << "/treasury/transfers"
                              << QJsonObject{{"kind", "owner_injection"},
                                             {"amountPesewas", 150'000}}
                              << "owner_injection"
                              << QString::fromUtf8("Owner injection of GH₵ 1,500.00");
    // 20,000 pesewas shows as GH₵ 200.00; the staff member's name comes from the harness's
    // addPerson.
    QTest::addRow("money given to a holder")
        << "/treasury/staff-money"
        << QJsonObject{{"direction", "assign"}, {"amountPesewas", 20'000}, {"note", "Float"}}
        << "staff_assignment" << QString::fromUtf8("Staff assignment of GH₵ 200.00 to Kofi staff");
    // The undo targets the row's deposit of 250,000 pesewas, shown as GH₵ 2,500.00.
    QTest::addRow("undo") << "/treasury/reverse"
                          << QJsonObject{{"groupId", "deposit"}, {"reason", "Never went"}}
                          << "movement_undone"
                          << QString::fromUtf8("Undid bank deposit of GH₵ 2,500.00: Never went");
    // The correction takes the same deposit from 250,000 to 25,000 pesewas, GH₵ 2,500.00 to GH₵
    // 250.00.
    QTest::addRow("correction")
        << "/treasury/amend"
        << QJsonObject{{"groupId", "deposit"}, {"amountPesewas", 25'000}, {"reason", "Typed 10x"}}
        << "movement_corrected"
        << QString::fromUtf8("Corrected bank deposit from GH₵ 2,500.00 to GH₵ 250.00: Typed 10x");
}

// Each row gets a new company, a staff member and a deposit of 250,000 pesewas, so undo and
// correction rows have a movement to act on.
void TestServerActivity::moneyWritesLeaveTheirEntries()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, action);
    QFETCH(QString, summary);

    const Account admin = h().newCompany(QStringLiteral("activitymoney"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 company = companyOf(admin.id);
    const QString group = h().recordBankDeposit(admin, 250'000);
    // Swaps the placeholder for the deposit's real group id.
    if (body.value("groupId") == QStringLiteral("deposit"))
        body.insert("groupId", group);
    // Only the staff-money row has a direction, and it needs the staff member's id.
    if (body.contains("direction"))
        body.insert("staffId", staff.id);
    // A new requestId per row; the same body, requestId included, is posted again below to test
    // the repeat.
    body.insert("requestId", QUuid::createUuid().toString());
    // Counted after the deposit is recorded, so the deposit's own entry is not part of the
    // expected one.
    const qint64 before = entriesOf(company);

    const Reply reply = h().post(path, body, admin.accessToken);
    // Accepts either 200 or 201 and prints the body when the status is anything else.
    QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
    QCOMPARE(entriesOf(company), before + 1);
    const Entry newest = newestOf(company);
    QCOMPARE(newest.action, action);
    QCOMPARE(newest.summary, summary);
    QCOMPARE(newest.userId.toLongLong(), admin.id);
    QCOMPARE(newest.userName, QStringLiteral("Owner activitymoney"));
    QCOMPARE(newest.entityType, QStringLiteral("ledger"));
    // A correction names the movement it corrected; a new movement names its own group.
    QCOMPARE(newest.entityId,
             body.contains("groupId") ? group : reply.object().value("groupId").toString());
    // A repeat of the same request answers the first and leaves no second entry.
    QCOMPARE(h().post(path, body, admin.accessToken).body, reply.body);
    // Still exactly one entry after the repeat.
    QCOMPARE(entriesOf(company), before + 1);
}

// Each row is a write the server must refuse with the given status, leaving no audit entry and no
// ledger row.
void TestServerActivity::refusedWritesLeaveNoEntry_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body"); // groupId "deposit": the deposit, undone first
    QTest::addColumn<int>("status");

    // The slot has already undone the deposit, so a second undo is refused with 409.
    QTest::addRow("undo of an undone movement")
        << "/treasury/reverse" << QJsonObject{{"groupId", "deposit"}, {"reason", "Again"}} << 409;
    QTest::addRow("correction of an undone movement")
        << "/treasury/amend"
        << QJsonObject{{"groupId", "deposit"}, {"amountPesewas", 100}, {"reason", "Again"}} << 409;
    QTest::addRow("correction of an unknown movement")
        << "/treasury/amend"
        << QJsonObject{{"groupId", "00000000-0000-0000-0000-000000000000"},
                       {"amountPesewas", 100},
                       {"reason", "Wrong entry"}}
        << 404;
    // The staff member was never given money, so taking back even 100 pesewas is refused with 422.
    QTest::addRow("taking back more than is held")
        << "/treasury/staff-money" << QJsonObject{{"direction", "return"}, {"amountPesewas", 100}}
        << 422;
    QTest::addRow("funding from an unknown aggregator")
        << "/treasury/transfers"
        << QJsonObject{{"kind", "aggregator_funding"},
                       {"amountPesewas", 100},
                       {"aggregatorId", 999'999}}
        << 404;
    // A password change with the wrong current password; the extra requestId is sent with it too.
    QTest::addRow("password change with a wrong current password")
        << "/auth/change-password"
        << QJsonObject{{"current", "not-my-password"}, {"next", "second-password-2"}} << 422;
}

// The deposit is undone before any row runs, so the undone-movement rows are refused and the rest
// do not depend on it.
void TestServerActivity::refusedWritesLeaveNoEntry()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);

    const Account admin = h().newCompany(QStringLiteral("activityrefused"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 company = companyOf(admin.id);
    const QString group = h().recordBankDeposit(admin, 10'000);
    // The first undo must succeed; its entry is written before the counts below are taken, so it
    // is not held against the row.
    QCOMPARE(h().post(QStringLiteral("/treasury/reverse"),
                      {{"groupId", group},
                       {"reason", "First undo"},
                       {"requestId", QUuid::createUuid().toString()}},
                      admin.accessToken)
                 .status,
             200);
    if (body.value("groupId") == QStringLiteral("deposit"))
        body.insert("groupId", group);
    if (body.contains("direction"))
        body.insert("staffId", staff.id);
    body.insert("requestId", QUuid::createUuid().toString());
    const qint64 before = entriesOf(company);
    // The ledger count covers the whole table, so no refused row may add a ledger entry for any
    // company.
    const qint64 ledgerRows = h().count(QStringLiteral("ledger_entries"));

    const Reply reply = h().post(path, body, admin.accessToken);
    QCOMPARE(reply.status, status);
    // The refused write adds no audit entry for the company.
    QCOMPARE(entriesOf(company), before);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), ledgerRows);
}

TAMRIK_SERVER_TEST_MAIN(TestServerActivity)
#include "tst_server_activity.moc"
