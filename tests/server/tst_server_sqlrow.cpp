#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace tamrik::server;

// Rows read by the names the statement gives its columns, in any order, row after row.
class TestServerSqlRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<Database>(QStringLiteral("sqlite:") + m_dir.filePath("rows.db"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void readsEachColumnByItsName()
    {
        QSqlQuery rows = m_db->exec(
            QStringLiteral("SELECT 'Ama' AS name, 1500 AS amount_pesewas, NULL AS voided_at"));
        const SqlRow row(rows);
        QVERIFY(rows.next());
        QCOMPARE(row.value("amount_pesewas").toLongLong(), 1500);
        QCOMPARE(row.value("name").toString(), QStringLiteral("Ama"));
        QVERIFY(row.isNull("voided_at"));
        QVERIFY(!row.isNull("name"));
    }

    // The names are read once for the query; every row then gives its own values, whatever
    // order the columns are asked for in.
    void followsTheQueryFromRowToRow()
    {
        QSqlQuery rows = m_db->exec(
            QStringLiteral("SELECT 1 AS n, 'one' AS word UNION ALL SELECT 2, 'two' UNION ALL "
                           "SELECT 3, 'three' ORDER BY n"));
        const SqlRow row(rows);
        QStringList read;
        while (rows.next())
            read << row.value("word").toString() + QString::number(row.value("n").toInt());
        QCOMPARE(read, (QStringList{"one1", "two2", "three3"}));
    }

    void namesIgnoreLetterCase()
    {
        QSqlQuery rows = m_db->exec(QStringLiteral("SELECT 7 AS Weight_Mg"));
        const SqlRow row(rows);
        QVERIFY(rows.next());
        QCOMPARE(row.value("weight_mg").toInt(), 7);
    }

    void unknownColumnIsRefused()
    {
        QSqlQuery rows = m_db->exec(QStringLiteral("SELECT 1 AS id"));
        const SqlRow row(rows);
        QVERIFY(rows.next());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, row.value("ids"));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

QTEST_GUILESS_MAIN(TestServerSqlRow)

#include "tst_server_sqlrow.moc"
