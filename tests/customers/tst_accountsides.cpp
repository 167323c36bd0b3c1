/*
 * Tests the plain helpers that split unsettled customers into creditors and debtors by the sign of
 * their balance. They also total each side, word the count note and build the side's CSV export.
 */
#include "core/export/csv.h"
#include "customers/accountsides.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

UnsettledParty party(qint64 id, const QString &name, qint64 balance)
{
    // Every test party has 90000 pesewas of gold and 40000 paid. The code is a fixed prefix plus
    // the id, and the last field is left empty.
    return {id, u"Z73KP3SR"_s + QString::number(id), name, u"020"_s, balance, 90000, 40000, {}};
}

} // namespace

class TestAccountSides : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sidesSplitBySign_data();
    void sidesSplitBySign();
    void countNote_data();
    void countNote();
    void exportHasTheSideBalance();
};

void TestAccountSides::sidesSplitBySign_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<qint64>("total");
    QTest::addRow("creditors") << int(AccountSide::Creditors) << QStringList{u"Ama"_s, u"Efua"_s}
                               << qint64(70000);
    QTest::addRow("debtors") << int(AccountSide::Debtors) << QStringList{u"Kofi"_s}
                             << qint64(30000);
}

void TestAccountSides::sidesSplitBySign()
{
    QFETCH(int, side);
    QFETCH(QStringList, names);
    QFETCH(qint64, total);
    // Positive balances are creditors and negative balances are debtors; a zero balance is on
    // neither side, and input order is kept. Creditors total 50000 + 20000 = 70000, while the
    // debtors' total is the positive size of the single -30000 balance.
    const QList<UnsettledParty> all{party(1, u"Ama"_s, 50000),
                                    party(2, u"Kofi"_s, -30000),
                                    party(3, u"Yaw"_s, 0),
                                    party(4, u"Efua"_s, 20000)};
    const QList<UnsettledParty> rows = sideRows(AccountSide(side), all);
    QStringList shown;
    for (const UnsettledParty &row : rows)
        shown << row.name;
    QCOMPARE(shown, names);
    QCOMPARE(sideTotal(rows), total);
}

void TestAccountSides::countNote_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("note");
    // The note says customer for a count of one and customers for every other count, zero
    // included.
    QTest::addRow("one creditor") << int(AccountSide::Creditors) << qint64(1)
                                  << u"1 customer waiting to be paid"_s;
    QTest::addRow("no debtors") << int(AccountSide::Debtors) << qint64(0)
                                << u"0 customers with gold still to bring"_s;
    QTest::addRow("three debtors")
        << int(AccountSide::Debtors) << qint64(3) << u"3 customers with gold still to bring"_s;
}

void TestAccountSides::countNote()
{
    QFETCH(int, side);
    QFETCH(qint64, count);
    QFETCH(QString, note);
    QCOMPARE(sideCountNote(AccountSide(side), count), note);
}

void TestAccountSides::exportHasTheSideBalance()
{
    // The debtor's -30000 pesewas shows as 300.00 owed, and 90000 and 40000 show as 900.00 and
    // 400.00. The code is written in dashed groups, and CRLF separates rows, with none after the
    // last.
    QCOMPARE(toCsv(sideExportRows(AccountSide::Debtors, {party(2, u"Kofi"_s, -30000)})),
             u"Customer no.,Name,Phone,Gold supplied (GHS),Money paid (GHS),They owe (GHS)\r\n"
             u"Z73K-P3SR-2,Kofi,020,900.00,400.00,300.00"_s);
    QCOMPARE(sideTexts(AccountSide::Creditors).exportFile, u"creditors.csv"_s);
    QCOMPARE(sideTexts(AccountSide::Debtors).exportFile, u"debtors.csv"_s);
}

QTEST_APPLESS_MAIN(TestAccountSides)
#include "tst_accountsides.moc"
