/*
 * Checks how company register rows become table cells: where a row's Reference links to, the order
 * and labels of the register kinds, and what the full and compact column sets show for plain,
 * voided, undone and gold-out rows. Each test builds a ColumnModel over a single RegisterRow and
 * reads its cells by header text through the helpers below, so the tests do not depend on column
 * positions. Most tests start from the same sample purchase and change only the fields under test.
 */
#include "core/lists/columnmodel.h"
#include "core/lists/tablecells.h"
#include "core/ui/theme.h"
#include "money/companyregister.h"
#include "money/companyregistercolumns.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestCompanyRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkTargets_data();
    void linkTargets();
    void kindsInOrder();
    void fullColumns();
    void voidedUndoShowsBothBadgesStruckAndPlain();
    void goldOutWithoutKarat();
    void compactColumns_data();
    void compactColumns();
};

namespace {

// A live gold purchase that takes gold in and pays money out, with party and purchase ids set.
// Tests copy it and change single fields. Its weightMg of 12470 shows as 12.47 g, and its
// amountPesewas of 1250000 shows as 12,500.00.
RegisterRow purchaseRow()
{
    RegisterRow row;
    row.key = u"p-7"_s;
    row.kind = u"gold_purchase"_s;
    row.createdAt = u"2026-03-05T10:00:00Z"_s;
    row.reference = u"Z73KP3SRM"_s;
    row.counterparty = u"Abena Asante"_s;
    row.counterpartyKind = u"customer"_s;
    row.partyId = 4;
    row.purchaseId = 7;
    row.goldDirection = u"in"_s;
    row.weightMg = 12470;
    row.karat = 22;
    row.moneyDirection = u"out"_s;
    row.amountPesewas = 1250000;
    row.createdByName = u"Kofi"_s;
    return row;
}

// The model over one row, with the column of that header.
QModelIndex cell(const ColumnModel<RegisterRow> &model, const QString &header)
{
    // Only row 0 is ever addressed, because every model in these tests holds exactly one row.
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == header)
            return model.index(0, column);
    }
    // A header that is not found ends the whole run through qFatal instead of handing back an
    // invalid index.
    qFatal("no column %s", qPrintable(header));
}

QStringList headers(const ColumnModel<RegisterRow> &model)
{
    QStringList names;
    for (int column = 0; column < model.columnCount(); ++column)
        names << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

QStringList badgesOf(const QModelIndex &index)
{
    QStringList texts;
    // Reads the CellParts value from CellPartsRole and keeps only the badge texts, in the order
    // the model gives them.
    for (const CellBadge &badge : index.data(CellPartsRole).value<CellParts>().badges)
        texts << badge.text;
    return texts;
}

} // namespace

// Each later case removes one more link source from the same row, which exposes the fallback
// order: purchase id, then the customer's party id, then the aggregator id, and otherwise no
// target.
void TestCompanyRegister::linkTargets_data()
{
    QTest::addColumn<RegisterRow>("row");
    QTest::addColumn<QString>("target");
    RegisterRow row = purchaseRow();
    QTest::addRow("purchase opens its receipt") << row << "/buy-gold/7/receipt";
    // With purchaseId cleared, partyId 4 gives the customer link.
    row.purchaseId.reset();
    QTest::addRow("purchase without id falls to the customer") << row << "/customers/4";
    row.kind = u"gold_delivery"_s;
    row.counterpartyKind = u"aggregator"_s;
    // partyId is cleared as well, so only aggregatorId can give a target for the aggregator kind.
    row.partyId.reset();
    row.aggregatorId = 9;
    QTest::addRow("aggregator") << row << "/aggregators/9";
    row.aggregatorId.reset();
    // An empty expected string means no target. linkTargets compares against value_or(QString()),
    // so a missing target and an empty one compare the same.
    QTest::addRow("aggregator without id") << row << "";
    RegisterRow expense;
    expense.kind = u"expense"_s;
    QTest::addRow("nobody") << expense << "";
}

void TestCompanyRegister::linkTargets()
{
    QFETCH(RegisterRow, row);
    QFETCH(QString, target);
    // The free function and the Reference cell's TableLinkRole must agree on the target.
    QCOMPARE(registerLinkTarget(row).value_or(QString()), target);
    ColumnModel<RegisterRow> model(companyRegisterColumns(WeightUnit::Grams));
    model.setRows({row});
    const QModelIndex reference = cell(model, u"Reference"_s);
    QCOMPARE(reference.data(TableLinkRole).value<TableLink>().target, target);
    // A row that leads nowhere shows its reference as plain muted text.
    QCOMPARE(reference.data(Qt::ForegroundRole).isValid(), target.isEmpty());
}

void TestCompanyRegister::kindsInOrder()
{
    QStringList labels;
    for (const RegisterKind &kind : registerKinds())
        labels << kind.label;
    QCOMPARE(labels,
             (QStringList{u"Gold purchased"_s,
                          u"Customer money"_s,
                          u"Staff money"_s,
                          u"Gold delivered"_s,
                          u"Aggregator money"_s,
                          u"Expense"_s}));
    // A kind string outside the known list yields an empty result.
    QVERIFY(!registerKind(u"gift"_s));
}

void TestCompanyRegister::fullColumns()
{
    // Grams is used so the Gold cell text can be compared directly as "12.47 g".
    ColumnModel<RegisterRow> model(companyRegisterColumns(WeightUnit::Grams));
    model.setRows({purchaseRow()});
    QCOMPARE(headers(model),
             (QStringList{u"Date"_s,
                          u"Movement"_s,
                          u"Reference"_s,
                          u"With"_s,
                          u"Gold"_s,
                          u"Money in (GH\u20B5)"_s,
                          u"Money out (GH\u20B5)"_s,
                          u"Gold value (GH\u20B5)"_s,
                          u"Recorded by"_s}));
    const CellParts movement = cell(model, u"Movement"_s).data(CellPartsRole).value<CellParts>();
    QCOMPARE(movement.text, u"Gold purchased"_s);
    QCOMPARE(movement.icon, u"coins"_s);
    QVERIFY(movement.badges.isEmpty());
    const CellParts gold = cell(model, u"Gold"_s).data(CellPartsRole).value<CellParts>();
    // Gold coming in shows a down-left arrow in the success tone.
    QCOMPARE(gold.icon, u"arrow-down-left"_s);
    QCOMPARE(gold.iconColor, Theme::tone(Tone::Success).foreground);
    // 12470 mg ÷ 1000 = 12.47 g. Karat 22 appears separately as muted text.
    QCOMPARE(gold.text, u"12.47 g"_s);
    QCOMPARE(gold.mutedText, u"22K"_s);
    // moneyDirection is "out", so Money in stays blank and the amount appears only under Money
    // out.
    QCOMPARE(cell(model, u"Money in (GH\u20B5)"_s).data().toString(), QString());
    QCOMPARE(cell(model, u"Money out (GH\u20B5)"_s).data().toString(), u"12,500.00"_s);
    QCOMPARE(cell(model, u"Gold value (GH\u20B5)"_s).data().toString(), u"12,500.00"_s);
    // Only the right-align bit is masked out, so any vertical alignment flags in the role do not
    // affect the comparison.
    QCOMPARE(cell(model, u"Money out (GH\u20B5)"_s).data(Qt::TextAlignmentRole).toInt()
                 & Qt::AlignRight,
             int(Qt::AlignRight));
    // A row that is neither voided nor an undo shows plain text.
    QCOMPARE(cell(model, u"Money out (GH\u20B5)"_s).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::Plain);
}

void TestCompanyRegister::voidedUndoShowsBothBadgesStruckAndPlain()
{
    RegisterRow row = purchaseRow();
    // The direction is switched to "in" so the struck-through amount lands in Money in.
    row.moneyDirection = u"in"_s;
    row.voided = true;
    row.reversal = true;
    ColumnModel<RegisterRow> model(companyRegisterColumns(WeightUnit::Grams));
    model.setRows({row});
    // The reversal flag adds "Undone" and the voided flag adds "Voided", in that order.
    QCOMPARE(badgesOf(cell(model, u"Movement"_s)), (QStringList{u"Undone"_s, u"Voided"_s}));
    const QModelIndex moneyIn = cell(model, u"Money in (GH\u20B5)"_s);
    QCOMPARE(moneyIn.data().toString(), u"12,500.00"_s);
    QCOMPARE(moneyIn.data(CellTextStyleRole).value<CellTextStyle>(), CellTextStyle::StruckThrough);
    // A struck-through amount carries no foreground colour.
    QVERIFY(!moneyIn.data(Qt::ForegroundRole).isValid());
    QCOMPARE(cell(model, u"Gold"_s).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::StruckThrough);
    QCOMPARE(cell(model, u"Gold value (GH\u20B5)"_s).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::StruckThrough);
}

void TestCompanyRegister::goldOutWithoutKarat()
{
    RegisterRow row = purchaseRow();
    row.kind = u"gold_delivery"_s;
    row.goldDirection = u"out"_s;
    // With karat and weight both cleared, the weight shows as 0.00 g and no karat text appears.
    row.karat.reset();
    row.weightMg.reset();
    ColumnModel<RegisterRow> model(companyRegisterColumns(WeightUnit::Grams));
    model.setRows({row});
    const CellParts gold = cell(model, u"Gold"_s).data(CellPartsRole).value<CellParts>();
    QCOMPARE(gold.icon, u"arrow-up-right"_s);
    QCOMPARE(gold.iconColor, Theme::tone(Tone::Warning).foreground);
    QCOMPARE(gold.text, u"0.00 g"_s);
    QCOMPARE(gold.mutedText, QString());
}

void TestCompanyRegister::compactColumns_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<bool>("reversal");
    QTest::addColumn<bool>("green");
    // Only live money coming in is green. Voiding or undoing removes the colour, and only voiding
    // strikes the amount through.
    QTest::addRow("money in") << "in" << false << false << true;
    QTest::addRow("money out") << "out" << false << false << false;
    QTest::addRow("voided money in") << "in" << true << false << false;
    QTest::addRow("undo of money in") << "in" << false << true << false;
}

void TestCompanyRegister::compactColumns()
{
    QFETCH(QString, direction);
    QFETCH(bool, voided);
    QFETCH(bool, reversal);
    QFETCH(bool, green);
    RegisterRow row = purchaseRow();
    row.moneyDirection = direction;
    row.voided = voided;
    row.reversal = reversal;
    // The compact set takes no weight unit and merges both money directions into one Amount
    // column.
    ColumnModel<RegisterRow> model(compactRegisterColumns());
    model.setRows({row});
    QCOMPARE(headers(model),
             (QStringList{u"Date"_s, u"Movement"_s, u"With"_s, u"Amount (GH\u20B5)"_s}));
    const QModelIndex amount = cell(model, u"Amount (GH\u20B5)"_s);
    QCOMPARE(amount.data().toString(), u"12,500.00"_s);
    QCOMPARE(amount.data(Qt::ForegroundRole).isValid(), green);
    QCOMPARE(amount.data(CellTextStyleRole).value<CellTextStyle>() == CellTextStyle::StruckThrough,
             voided);
}

QTEST_MAIN(TestCompanyRegister)
#include "tst_companyregister.moc"
