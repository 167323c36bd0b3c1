#include "tests/server/servertestmain.h"

#include "server/store/database.h"
#include "server/store/storeerror.h"

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO statement_probe (id, label) VALUES (?, ?)");
const QString kFrom
    = QStringLiteral("SELECT id, label FROM statement_probe WHERE id > ? ORDER BY id");
const QString kLabelOf = QStringLiteral("SELECT label FROM statement_probe WHERE id = ?");
constexpr int kRows = 40;

} // namespace

// Statements with values stay prepared on their connection and serve every later run of the
// same text, with that run's values and rows.
class TestServerStatements : public QObject
{
    Q_OBJECT

public:
    explicit TestServerStatements(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }
    void init();
    void aStatementIsPreparedOnceAndRunsWithEachRunsValues();
    void aStatementStillBeingReadIsNotRunAgainUnderIt();
    void rowsReadAroundAnotherRunOfTheirStatementStayWhole();
    void aFailedRunLeavesTheStatementUsable();
    void postgresHoldsOneStatementPerText();

private:
    Database &db() { return m_harness->server().database(); }
    QString labelOf(int id) { return db().scalar(kLabelOf, {id}).toString(); }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

void TestServerStatements::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    db().exec(QStringLiteral("CREATE TABLE statement_probe (id BIGINT PRIMARY KEY, label TEXT)"));
}

void TestServerStatements::init()
{
    db().exec(QStringLiteral("DELETE FROM statement_probe"));
}

void TestServerStatements::aStatementIsPreparedOnceAndRunsWithEachRunsValues()
{
    const StatementCounts before = db().statementCounts();
    for (int id = 1; id <= kRows; ++id)
        db().exec(kInsert,
                  {id, id % 5 == 0 ? QVariant() : QVariant(QStringLiteral("row %1").arg(id))});
    for (int id = 1; id <= kRows; ++id) {
        if (id % 5 == 0)
            QVERIFY2(db().scalar(kLabelOf, {id}).isNull(), qPrintable(QString::number(id)));
        else
            QCOMPARE(labelOf(id), QStringLiteral("row %1").arg(id));
    }
    const StatementCounts after = db().statementCounts();
    QCOMPARE(after.prepared - before.prepared, 2);
    QCOMPARE(after.reused - before.reused, 2 * kRows - 2);
}

void TestServerStatements::aStatementStillBeingReadIsNotRunAgainUnderIt()
{
    for (int id = 1; id <= kRows; ++id)
        db().exec(kInsert, {id, QStringLiteral("row %1").arg(id)});
    QSqlQuery held = db().exec(kFrom, {0});
    QVERIFY(held.next());
    const StatementCounts before = db().statementCounts();
    QSqlQuery inner = db().exec(kFrom, {kRows - 1});
    QCOMPARE(db().statementCounts().prepared, before.prepared + 1);
    QVERIFY(inner.next());
    QCOMPARE(inner.value(0).toInt(), kRows);
    inner = QSqlQuery();
    held = QSqlQuery();
    // Once the rows are let go, the kept statement serves again.
    const StatementCounts released = db().statementCounts();
    QSqlQuery again = db().exec(kFrom, {kRows - 1});
    QVERIFY(again.next());
    QCOMPARE(again.value(QStringLiteral("label")).toString(), QStringLiteral("row %1").arg(kRows));
    QCOMPARE(db().statementCounts().prepared, released.prepared);
    QCOMPARE(db().statementCounts().reused, released.reused + 1);
}

void TestServerStatements::rowsReadAroundAnotherRunOfTheirStatementStayWhole()
{
    if (m_backend != Backend::Sqlite)
        QSKIP("PostgreSQL's driver reads one result at a time on a connection; no read nests");
    for (int id = 1; id <= kRows; ++id)
        db().exec(kInsert, {id, QStringLiteral("row %1").arg(id)});
    QSqlQuery outer = db().exec(kFrom, {0});
    int seen = 0;
    while (outer.next()) {
        ++seen;
        const int id = outer.value(0).toInt();
        QCOMPARE(id, seen);
        QCOMPARE(outer.value(1).toString(), QStringLiteral("row %1").arg(id));
        QSqlQuery inner = db().exec(kFrom, {id});
        if (id < kRows) {
            QVERIFY(inner.next());
            QCOMPARE(inner.value(0).toInt(), id + 1);
        } else {
            QVERIFY(!inner.next());
        }
    }
    QCOMPARE(seen, kRows);
}

void TestServerStatements::aFailedRunLeavesTheStatementUsable()
{
    db().exec(kInsert, {1, QStringLiteral("first")});
    QVERIFY_THROWS_EXCEPTION(StoreError, db().exec(kInsert, {1, QStringLiteral("twice")}));
    const StatementCounts before = db().statementCounts();
    QSqlQuery inserted = db().exec(kInsert, {2, QStringLiteral("second")});
    QCOMPARE(inserted.numRowsAffected(), 1);
    QCOMPARE(db().statementCounts().prepared, before.prepared);
    QCOMPARE(labelOf(1), QStringLiteral("first"));
    QCOMPARE(labelOf(2), QStringLiteral("second"));
}

void TestServerStatements::postgresHoldsOneStatementPerText()
{
    if (m_backend != Backend::Postgres)
        QSKIP("PostgreSQL lists a connection's prepared statements; SQLite does not");
    const QString held = QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE "
                                        "statement LIKE ?");
    const QVariantList probe{QStringLiteral("%statement_probe%")};
    db().exec(kInsert, {1, QStringLiteral("warm")});
    QCOMPARE(labelOf(1), QStringLiteral("warm"));
    const qint64 before = db().scalar(held, probe).toLongLong();
    for (int id = 2; id <= kRows; ++id) {
        db().exec(kInsert, {id, QStringLiteral("row %1").arg(id)});
        QCOMPARE(labelOf(id), QStringLiteral("row %1").arg(id));
    }
    QCOMPARE(db().scalar(held, probe).toLongLong(), before);
    QVERIFY(before >= 2);
}

TAMRIK_SERVER_TEST_MAIN(TestServerStatements)
#include "tst_server_statements.moc"
