/*
 * Builds a column model over the customer columns and checks the headers, the cell text and the
 * roles for one customer. It also checks the foreground tone of the account column for each
 * balance sign.
 */
#include "core/lists/columnmodel.h"
#include "core/ui/theme.h"
#include "customers/customercolumns.h"

#include <QApplication>
#include <QColor>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

// The register's columns as the table shows them: headers, cells, the number's link, the
// account's alignment and tone.
class TestCustomerColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headersInOrder();
    void cellsOfARow();
    void accountTone_data();
    void accountTone();
};

namespace {

// Location, email and balance keep the values a default-constructed Customer gives, and the cell
// test expects those to show as empty and settled.
Customer ama()
{
    Customer customer;
    customer.id = 17;
    customer.code = u"c0000017x"_s;
    customer.name = u"Ama Serwaa"_s;
    customer.phone = u"0244123456"_s;
    customer.createdAt = u"2026-01-04T09:30:00Z"_s;
    return customer;
}

} // namespace

void TestCustomerColumns::headersInOrder()
{
    ColumnModel<Customer> model(customerColumns());
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers,
             QStringList({u"Customer no."_s,
                          u"Customer"_s,
                          u"Phone"_s,
                          u"Location"_s,
                          u"Email"_s,
                          u"Account (GH\u20B5)"_s,
                          u"Customer since"_s}));
    const auto alignment = [&model](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
            .value<Qt::Alignment>();
    };
    // The account column is right aligned, while the name column stays left aligned.
    QCOMPARE(alignment(5), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alignment(1), Qt::AlignLeft | Qt::AlignVCenter);
}

void TestCustomerColumns::cellsOfARow()
{
    ColumnModel<Customer> model(customerColumns());
    model.setRows({ama()});
    const auto cell = [&model](int column, int role = Qt::DisplayRole) {
        return model.data(model.index(0, column), role);
    };
    // Column 0 carries a link to the customer's own path by id, and the link text matches the
    // cell's displayed text. The name column carries no link.
    const TableLink link = cell(0, TableLinkRole).value<TableLink>();
    QCOMPARE(link.target, u"/customers/17"_s);
    QCOMPARE(link.text, cell(0).toString());
    QVERIFY(!cell(1, TableLinkRole).isValid());
    QCOMPARE(cell(1).toString(), u"Ama Serwaa"_s);
    QCOMPARE(cell(2).toString(), u"0244123456"_s);
    // An empty location or email shows as an em dash.
    QCOMPARE(cell(3).toString(), u"\u2014"_s);
    QCOMPARE(cell(4).toString(), u"\u2014"_s);
    // A zero balance reads as Settled rather than as an amount.
    QCOMPARE(cell(5).toString(), u"Settled"_s);
    QCOMPARE(cell(5, Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    // Checks only that the since date is shown, not its format.
    QVERIFY(!cell(6).toString().isEmpty());
}

void TestCustomerColumns::accountTone_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QColor>("colour"); // invalid: the plain text colour
    QTest::addRow("settled, muted") << qint64(0) << Theme::mutedText();
    // A positive balance, owed by the company, takes the warning tone, while a negative one gets
    // no colour of its own.
    QTest::addRow("we owe, warning") << qint64(125'000) << Theme::tone(Tone::Warning).foreground;
    QTest::addRow("they owe, plain") << qint64(-30'000) << QColor();
}

void TestCustomerColumns::accountTone()
{
    QFETCH(qint64, balance);
    QFETCH(QColor, colour);
    Customer customer = ama();
    customer.balancePesewas = balance;
    ColumnModel<Customer> model(customerColumns());
    model.setRows({customer});
    const QVariant foreground = model.data(model.index(0, 5), Qt::ForegroundRole);
    // Validity is compared first, so the negative case proves that no foreground is set at all.
    QCOMPARE(foreground.isValid(), colour.isValid());
    if (colour.isValid())
        QCOMPARE(foreground.value<QColor>(), colour);
    // The name column never takes a tone.
    QVERIFY(!model.data(model.index(0, 1), Qt::ForegroundRole).isValid());
}

QTEST_MAIN(TestCustomerColumns)
#include "tst_customercolumns.moc"
