/*
 * Tests the customer register's pure helpers. accountCell turns a balance in pesewas into text and
 * a tone, and the list and export builders produce the query strings for the customers read. The
 * tests also cover the balance filter options and how they map back, the dash shown for empty
 * contact values, and a customer's own path.
 */
#include "customers/customerregister.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

// Lets AccountTone be a QTest data column.
Q_DECLARE_METATYPE(tamrik::AccountTone)

class TestCustomerRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accountCell_data();
    void accountCell();
    void listQuery_data();
    void listQuery();
    void exportQueryAsksForEveryRow();
    void balanceFilterChoices();
    void contactValues();
};

void TestCustomerRegister::accountCell_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("text");
    QTest::addColumn<AccountTone>("tone");

    // A positive balance reads "We owe" in the Warning tone. A negative one reads "They owe" in
    // the Plain tone with its sign dropped, and zero is Settled in the Muted tone. Pesewas are
    // hundredths, so 125'000 shows as 1,250.00 and -3'000'050 as 30,000.50.
    QTest::addRow("settled") << qint64(0) << u"Settled"_s << AccountTone::Muted;
    QTest::addRow("we owe") << qint64(125'000) << u"We owe 1,250.00"_s << AccountTone::Warning;
    QTest::addRow("we owe a pesewa") << qint64(1) << u"We owe 0.01"_s << AccountTone::Warning;
    QTest::addRow("they owe, sign dropped")
        << qint64(-3'000'050) << u"They owe 30,000.50"_s << AccountTone::Plain;
}

void TestCustomerRegister::accountCell()
{
    QFETCH(qint64, balance);
    QFETCH(QString, text);
    QFETCH(AccountTone, tone);
    QCOMPARE(tamrik::accountCell(balance), (AccountCell{text, tone}));
}

void TestCustomerRegister::listQuery_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("onlyOwing");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");

    // Parameters come in the order search, withBalanceOnly, page, pageSize. The first two are left
    // out when there is no search or the filter is Everyone. A space is written as a plus, and
    // pageSize is always 25.
    QTest::addRow("everyone, no search") << QString() << false << 1 << u"?page=1&pageSize=25"_s;
    QTest::addRow("only those who owe")
        << QString() << true << 1 << u"?withBalanceOnly=true&page=1&pageSize=25"_s;
    QTest::addRow("search and page")
        << u"Ama S"_s << false << 3 << u"?search=Ama+S&page=3&pageSize=25"_s;
    QTest::addRow("search and filter")
        << u"024"_s << true << 2 << u"?search=024&withBalanceOnly=true&page=2&pageSize=25"_s;
}

void TestCustomerRegister::listQuery()
{
    QFETCH(QString, search);
    QFETCH(bool, onlyOwing);
    QFETCH(int, page);
    QFETCH(QString, expected);
    const BalanceFilter filter = onlyOwing ? BalanceFilter::OnlyOwing : BalanceFilter::Everyone;
    QCOMPARE(queryString(customerListQuery(search, filter, page)), expected);
}

void TestCustomerRegister::exportQueryAsksForEveryRow()
{
    // Export asks for page 1 with a page size of 100000 so every matching row comes back in one
    // reply, with the same search and filter as the list.
    QCOMPARE(queryString(customerExportQuery(u"ama"_s, BalanceFilter::OnlyOwing)),
             u"?search=ama&withBalanceOnly=true&page=1&pageSize=100000"_s);
}

void TestCustomerRegister::balanceFilterChoices()
{
    const QList<LabelOption> options = balanceFilterOptions();
    // The Everyone option's value is empty, and the other's value is "true", the same text sent as
    // withBalanceOnly. balanceFilterOf maps each value back to its filter.
    QCOMPARE(options,
             (QList<LabelOption>{{QString(), u"Everyone"_s},
                                 {u"true"_s, u"Only those who still owe"_s}}));
    QCOMPARE(balanceFilterOf(options.at(0).value), BalanceFilter::Everyone);
    QCOMPARE(balanceFilterOf(options.at(1).value), BalanceFilter::OnlyOwing);
}

void TestCustomerRegister::contactValues()
{
    QCOMPARE(valueOrDash(u"Tarkwa"_s), u"Tarkwa"_s);
    QCOMPARE(valueOrDash(QString()), u"\u2014"_s);
    // Text made only of spaces counts as empty and also shows the dash.
    QCOMPARE(valueOrDash(u"  "_s), u"\u2014"_s);
    QCOMPARE(customerPath(42), u"/customers/42"_s);
}

QTEST_GUILESS_MAIN(TestCustomerRegister)
#include "tst_customerregister.moc"
