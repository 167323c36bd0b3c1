/*
 * Tests the treasury corrections. /treasury/reverse undoes a money-movement group by adding
 * cancelling ledger entries, and /treasury/amend cancels a group and records the same movement
 * again with a new amount. Each test makes its own company on one shared harness and records a
 * movement through the harness or Ledger::record. It then calls an endpoint, reads ledger_entries
 * back through entries and checks balances with Ledger. Wrong entries are flagged reversed and
 * kept, refusals must change neither entry count nor balances, and supervisor, staff and viewer
 * are refused where manager and admin succeed.
 */
#include "server/audit/auditlog.h"
#include "server/auth/caller.h"
#include "server/books/ledger.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerCorrections : public QObject
{
    Q_OBJECT

public:
    explicit TestServerCorrections(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void undoCancelsTheWholeGroup();
    void correctionRecordsTheRightAmountInPlace();
    void correctionKeepsTheHolder();
    void refusals_data();
    void refusals();
    void onlyMoneyMoversCorrect();

private:
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    // One ledger row as entries reads it. reversed is read as an integer and compared with 0.
    struct Entry
    {
        QString kind;
        QString account;
        qint64 delta = 0;
        bool reversed = false;
        QString reason;
    };
    QList<Entry> entries(const QString &where, const QVariantList &values);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

// The where text is pasted into the SQL, and values are bound to its placeholders. ORDER BY id
// gives a stable order that the tests index into.
QList<TestServerCorrections::Entry> TestServerCorrections::entries(const QString &where,
                                                                   const QVariantList &values)
{
    QSqlQuery rows = db().exec(QStringLiteral("SELECT kind, account, delta_pesewas, reversed, "
                                              "reason FROM ledger_entries WHERE ")
                                   + where + QStringLiteral(" ORDER BY id"),
                               values);
    QList<Entry> list;
    while (rows.next())
        list.append({rows.value(0).toString(),
                     rows.value(1).toString(),
                     rows.value(2).toLongLong(),
                     rows.value(3).toInt() != 0,
                     rows.value(4).toString()});
    return list;
}

void TestServerCorrections::undoCancelsTheWholeGroup()
{
    const Account admin = h().newCompany(QStringLiteral("undo"));
    const qint64 companyId = h().callerOf(admin).companyId;
    // recordBankDeposit makes a two-entry group, vault out and bank in, as the deltas checked
    // below show.
    const QString group = h().recordBankDeposit(admin, 250'000);
    // Counted before the undo, so exactly one new audit record can be checked afterwards.
    const qint64 logged = h().count(QStringLiteral("audit_log"));

    const Reply reply = h().post(QStringLiteral("/treasury/reverse"),
                                 {{"groupId", group},
                                  {"reason", "  Never went to the bank "},
                                  {"requestId", QUuid::createUuid().toString()}},
                                 admin.accessToken);
    QCOMPARE(reply.status, 200);
    const QString reversal = reply.object().value("groupId").toString();
    // The undo is written as a new group; the old group is not edited or removed.
    QVERIFY(!reversal.isEmpty() && reversal != group);

    // Every original entry stays, flagged as reversed.
    const QList<Entry> original = entries(QStringLiteral("group_id = ?"), {group});
    QCOMPARE(original.size(), 2);
    for (const Entry &entry : original)
        QVERIFY(entry.reversed);
    const QList<Entry> cancelling = entries(QStringLiteral("group_id = ?"), {reversal});
    QCOMPARE(cancelling.size(), 2);
    // The cancelling pair mirrors the deposit with its signs flipped: vault +250,000, then bank
    // -250,000.
    QCOMPARE(cancelling[0].kind, QStringLiteral("reversal"));
    QCOMPARE(cancelling[0].account, QStringLiteral("vault"));
    QCOMPARE(cancelling[0].delta, 250'000);
    QCOMPARE(cancelling[1].account, QStringLiteral("bank"));
    QCOMPARE(cancelling[1].delta, -250'000);
    // The reason sent with surrounding spaces is stored trimmed.
    QCOMPARE(cancelling[0].reason, QStringLiteral("Never went to the bank"));
    QVERIFY(!cancelling[0].reversed);

    const MoneyBalances balances = Ledger(db(), h().clock()).balances(companyId);
    // Deposit plus cancel: vault -250,000 + 250,000 = 0, and bank +250,000 - 250,000 = 0.
    QCOMPARE(balances.vault, 0);
    QCOMPARE(balances.bank, 0);
    QCOMPARE(h().count(QStringLiteral("audit_log")), logged + 1);
    QVERIFY(!h().server().auditLog().verify());
}

void TestServerCorrections::correctionRecordsTheRightAmountInPlace()
{
    const Account admin = h().newCompany(QStringLiteral("amend"));
    const qint64 companyId = h().callerOf(admin).companyId;
    const QString group = h().recordBankDeposit(admin, 500'000);

    // Amending the 500,000 deposit to 50,000 cancels the old pair and writes a new bank_deposit
    // pair for the right amount.
    const Reply reply = h().post(QStringLiteral("/treasury/amend"),
                                 {{"groupId", group},
                                  {"amountPesewas", 50'000},
                                  {"reason", "Typed 5,000; it was 500"},
                                  {"requestId", QUuid::createUuid().toString()}},
                                 admin.accessToken);
    QCOMPARE(reply.status, 200);
    const QString replacement = reply.object().value("groupId").toString();

    const QList<Entry> corrected = entries(QStringLiteral("group_id = ?"), {replacement});
    QCOMPARE(corrected.size(), 2);
    QCOMPARE(corrected[0].kind, QStringLiteral("bank_deposit"));
    QCOMPARE(corrected[0].account, QStringLiteral("vault"));
    QCOMPARE(corrected[0].delta, -50'000);
    QCOMPARE(corrected[1].delta, 50'000);
    // The new pair keeps the deposit's own kind and reason, not the reason given for the
    // correction.
    QCOMPARE(corrected[0].reason, QStringLiteral("Takings to the bank"));
    QVERIFY(!corrected[0].reversed);
    // The wrong movement, its cancelling entries and the corrected one all stay.
    QCOMPARE(entries(QStringLiteral("company_id = ?"), {companyId}).size(), 6);
    QCOMPARE(entries(QStringLiteral("company_id = ? AND kind = 'reversal'"), {companyId}).size(),
             2);

    const MoneyBalances balances = Ledger(db(), h().clock()).balances(companyId);
    // Vault is -500,000 + 500,000 - 50,000 = -50,000, and bank is the mirror, +50,000.
    QCOMPARE(balances.vault, -50'000);
    QCOMPARE(balances.bank, 50'000);

    // The corrected movement can itself be corrected again.
    QCOMPARE(h().post(QStringLiteral("/treasury/amend"),
                      {{"groupId", replacement},
                       {"amountPesewas", 60'000},
                       {"reason", "Recounted"},
                       {"requestId", QUuid::createUuid().toString()}},
                      admin.accessToken)
                 .status,
             200);
    // After the second amend, bank is 60,000: the 50,000 pair is cancelled in turn and a 60,000
    // pair is added.
    QCOMPARE(Ledger(db(), h().clock()).balances(companyId).bank, 60'000);
}

void TestServerCorrections::correctionKeepsTheHolder()
{
    const Account admin = h().newCompany(QStringLiteral("amendstaff"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 companyId = h().callerOf(admin).companyId;
    Ledger ledger(db(), h().clock());
    // Recorded straight through Ledger::record so that the staff line carries staff.id as its
    // holder. The amended entries must carry that holder on.
    const QString group
        = ledger.record(h().callerOf(admin),
                        QStringLiteral("staff_assignment"),
                        QStringLiteral("Float for the day"),
                        {LedgerLine{QStringLiteral("vault"), -80'000, {}, {}, {}, {}},
                         LedgerLine{QStringLiteral("staff"), 80'000, staff.id, {}, {}, {}}});
    QCOMPARE(h().post(QStringLiteral("/treasury/amend"),
                      {{"groupId", group},
                       {"amountPesewas", 30'000},
                       {"reason", "Gave 300"},
                       {"requestId", QUuid::createUuid().toString()}},
                      admin.accessToken)
                 .status,
             200);
    // The staff member holds 30,000, not 80,000 or 110,000: the old float is cancelled and the new
    // one still belongs to the same person.
    QCOMPARE(ledger.holding(companyId, staff.id), 30'000);
    // Vault is -80,000 + 80,000 - 30,000 = -30,000.
    QCOMPARE(ledger.balances(companyId).vault, -30'000);
}

void TestServerCorrections::refusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("target"); // own, reversed, other_kind, unknown, other_company
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    const QString undo = QStringLiteral("/treasury/reverse");
    const QString amend = QStringLiteral("/treasury/amend");
    const QJsonObject reason{{"reason", "Wrong entry"}};
    const QJsonObject amended{{"reason", "Wrong entry"}, {"amountPesewas", 100}};
    // An empty field column means the reply's general message is compared; a named field means
    // that field's error is compared.
    QTest::addRow("undo twice") << undo << "reversed" << reason << 409 << QString()
                                << "This movement has already been undone or corrected.";
    QTest::addRow("amend after undo") << amend << "reversed" << amended << 409 << QString()
                                      << "This movement has already been undone or corrected.";
    const QString otherKind = QStringLiteral(
        "Only money movements of the cash vault can be corrected or undone; this entry belongs "
        "to another record.");
    QTest::addRow("undo a purchase payment")
        << undo << "other_kind" << reason << 409 << QString() << otherKind;
    // The target is the cancelling group made by an undo. Its kind is reversal, so it counts as
    // another kind of record.
    QTest::addRow("amend a reversal")
        << amend << "reversal" << amended << 409 << QString() << otherKind;
    QTest::addRow("unknown group")
        << undo << "unknown" << reason << 404 << QString() << "That money movement was not found.";
    // A real group from a second company gets the same 404 as an id that matches nothing.
    QTest::addRow("another company's group") << amend << "other_company" << amended << 404
                                             << QString() << "That money movement was not found.";
    // " ab " is trimmed to 2 characters before the 3-character minimum is checked. Undo and amend
    // word this error differently.
    QTest::addRow("short reason") << undo << "own" << QJsonObject{{"reason", " ab "}} << 422
                                  << "reason"
                                  << "Give a reason of at least 3 characters";
    QTest::addRow("amend short reason")
        << amend << "own" << QJsonObject{{"reason", "ab"}, {"amountPesewas", 100}} << 422
        << "reason"
        << "Say what was wrong";
    QTest::addRow("zero amount") << amend << "own"
                                 << QJsonObject{{"reason", "Wrong entry"}, {"amountPesewas", 0}}
                                 << 422 << "amountPesewas"
                                 << "Enter the correct amount";
    // Leaving out the amount gets the same error as sending zero.
    QTest::addRow("no amount") << amend << "own" << reason << 422 << "amountPesewas"
                               << "Enter the correct amount";
}

void TestServerCorrections::refusals()
{
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QJsonObject, extra);
    QFETCH(int, status);
    QFETCH(QString, field);
    QFETCH(QString, message);

    const Account admin = h().newCompany(QStringLiteral("corrrefuse"));
    const qint64 companyId = h().callerOf(admin).companyId;
    QString group = h().recordBankDeposit(admin, 10'000);
    // Both reversed and reversal start with a real undo; reversal then aims at the undo's own
    // group.
    if (target == QStringLiteral("reversed") || target == QStringLiteral("reversal")) {
        const Reply undone = h().post(QStringLiteral("/treasury/reverse"),
                                      {{"groupId", group},
                                       {"reason", "First undo"},
                                       {"requestId", QUuid::createUuid().toString()}},
                                      admin.accessToken);
        QCOMPARE(undone.status, 200);
        if (target == QStringLiteral("reversal"))
            group = undone.object().value("groupId").toString();
    } else if (target == QStringLiteral("other_kind")) {
        // A vault purchase_payment group is a real movement of a kind the correction endpoints
        // refuse.
        group = Ledger(db(), h().clock())
                    .record(h().callerOf(admin),
                            QStringLiteral("purchase_payment"),
                            QStringLiteral("Paid for gold"),
                            {LedgerLine{QStringLiteral("vault"), -5'000, {}, {}, {}, {}}});
    } else if (target == QStringLiteral("unknown")) {
        group = QStringLiteral("00000000-0000-0000-0000-000000000000");
    } else if (target == QStringLiteral("other_company")) {
        group = h().recordBankDeposit(h().newCompany(QStringLiteral("corrother")), 10'000);
    }
    // Counted after setup, so only the refused request's effect is measured.
    const qint64 before = h().count(QStringLiteral("ledger_entries"));
    const MoneyBalances balances = Ledger(db(), h().clock()).balances(companyId);

    QJsonObject body = extra;
    body.insert("groupId", group);
    body.insert("requestId", QUuid::createUuid().toString());
    const Reply reply = h().post(path, body, admin.accessToken);
    QCOMPARE(reply.status, status);
    if (field.isEmpty())
        QCOMPARE(reply.message(), message);
    else
        QCOMPARE(reply.field(field), message);
    // No entry added and the balance total unchanged: the refusal wrote nothing.
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), before);
    QCOMPARE(Ledger(db(), h().clock()).balances(companyId).total(), balances.total());
}

void TestServerCorrections::onlyMoneyMoversCorrect()
{
    const Account admin = h().newCompany(QStringLiteral("corrroles"));
    const QString group = h().recordBankDeposit(admin, 10'000);
    // Each role gets a new person in the same company and is refused with 403. The group therefore
    // stays un-undone, and the manager can still undo it.
    for (const QString &role :
         {QStringLiteral("supervisor"), QStringLiteral("staff"), QStringLiteral("viewer")}) {
        const Account person = h().addPerson(admin, role);
        QCOMPARE(h().post(QStringLiteral("/treasury/reverse"),
                          {{"groupId", group},
                           {"reason", "Not mine"},
                           {"requestId", QUuid::createUuid().toString()}},
                          person.accessToken)
                     .status,
                 403);
    }
    const Account manager = h().addPerson(admin, QStringLiteral("manager"));
    QCOMPARE(h().post(QStringLiteral("/treasury/reverse"),
                      {{"groupId", group},
                       {"reason", "Manager undoes it"},
                       {"requestId", QUuid::createUuid().toString()}},
                      manager.accessToken)
                 .status,
             200);
}

TAMRIK_SERVER_TEST_MAIN(TestServerCorrections)
#include "tst_server_corrections.moc"
