/*
 * Tests the gold valuation and formatting functions by running each over a table of readings and
 * expected results. priceRefined and priceUnrefined are checked field by field, and their amounts
 * are checked after flooring to a whole cedi. The helpers behind those amounts are tested on their
 * own: stockKaratOf, truncate2 and floorToCedi, including floorToCedi's empty result outside 64
 * bits. formatReference and the readings-total text are also tested. One test switches the shared
 * weight unit and must restore grams before it returns.
 */
#include "trade/valuation.h"

#include "core/formats.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestValuation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priceRefined_data();
    void priceRefined();
    void noRefinedValuation_data();
    void noRefinedValuation();
    void priceUnrefined_data();
    void priceUnrefined();
    void stockKaratOf_data();
    void stockKaratOf();
    void truncate2_data();
    void truncate2();
    void floorToCedi_data();
    void floorToCedi();
    void noCediAmount_data();
    void noCediAmount();
    void noValuationPast64Bits();
    void formatReference_data();
    void formatReference();
    void readingsTotalText_data();
    void readingsTotalText();
    void readingsTotalHtmlBoldsTheWeights();
};

namespace {

// Appends one priceRefined row; QTest binds values to columns by position, so the argument order
// here must stay the same as the addColumn order in priceRefined_data.
void addRefinedRow(const char *name,
                   qint64 topMg,
                   qint64 bottomMg,
                   qint64 rate,
                   double pounds,
                   double density,
                   double karat,
                   double karatUsed,
                   double factor,
                   bool abovePure,
                   qint64 amount,
                   int stockKarat)
{
    QTest::addRow("%s", name) << topMg << bottomMg << rate << pounds << density << karat
                              << karatUsed << factor << abovePure << amount << stockKarat;
}

} // namespace

// Worked row "typical lot": 25400 mg over 1400 mg is 25.40 g ÷ 1.40 g = 18.1428…, truncated to a
// density of 18.14, and the value is expected floored to whole cedis, 4704500 pesewas.
void TestValuation::priceRefined_data()
{
    QTest::addColumn<qint64>("topMg");
    QTest::addColumn<qint64>("bottomMg");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<double>("pounds");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("karat");
    QTest::addColumn<double>("karatUsed");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("abovePure");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("stockKarat");

    // Every row but "another rate" and "zero rate" prices at this one rate in pesewas.
    const qint64 rate = 1500000;
    // clang-format off
    //            name                                top    bottom  rate     pounds density  karat    used     factor     above  amount    stock
    addRefinedRow("typical lot",                      25400, 1400,   rate,    3.27,  18.14,   22.22,   22.06,   0.959130,  false, 4704500,  22);
    addRefinedRow("another rate",                     25400, 1400,   1234567, 3.27,  18.14,   22.22,   22.06,   0.959130,  false, 3872000,  22);
    addRefinedRow("above 23 karat used",              12350, 650,    rate,    1.59,  19.00,   23.61,   23.44,   1.019130,  false, 2430600,  24);
    addRefinedRow("tolerance at work",                5180,  280,    rate,    0.66,  18.50,   22.82,   22.66,   0.985217,  false, 975300,   23);
    addRefinedRow("above pure gold",                  10000, 500,    rate,    1.29,  20.00,   25.07,   24.89,   1.082173,  true,  2094000,  24);
    addRefinedRow("below silver",                     10000, 1000,   rate,    1.29,  10.00,   -2.69,   -2.67,   -0.116086, false, -224700,  1);
    // Both readings are expected to round to hundredths of a gram first, so 1004 mg and 1001 mg
    // both read 1.00 g and give a density of 1.00 and a negative karat.
    addRefinedRow("readings round to the same gram",  1004,  1001,   rate,    0.12,  1.00,    -502.48, -498.96, -21.693913, false, -3905000, 1);
    // The pair of rows pins the pure-gold limit: a density of 19.32 is still accepted with
    // abovePure false, and 19.33 sets it.
    addRefinedRow("exactly pure gold is accepted",    19320, 1000,   rate,    2.49,  19.32,   24.09,   23.92,   1.04,      false, 3884400,  24);
    addRefinedRow("just above pure gold",             19330, 1000,   rate,    2.49,  19.33,   24.10,   23.93,   1.040434,  true,  3886000,  24);
    // A density of 10.51 still gives a valuation, but with karat, factor and amount all 0.
    addRefinedRow("silver density is worth nothing",  10510, 1000,   rate,    1.35,  10.51,   0,       0,       0,         false, 0,        1);
    // A zero rate still yields a valuation with every figure except the amount unchanged.
    addRefinedRow("zero rate",                        25400, 1400,   0,       3.27,  18.14,   22.22,   22.06,   0.959130,  false, 0,        22);
    // A 5 mg bottom rounds up to 0.01 g, so the density is 25.40 ÷ 0.01 = 2540 and the lot is
    // above pure.
    addRefinedRow("half a centigram rounds up",       25400, 5,      rate,    3.27,  2540.00, 52.61,   52.24,   2.271304,  true,  11140700, 24);
    // clang-format on
}

// Floats are compared exactly except the factor, which the table gives to six decimals and so is
// checked within 1e-6; the stock karat comes from the unrounded karat.
void TestValuation::priceRefined()
{
    QFETCH(qint64, topMg);
    QFETCH(qint64, bottomMg);
    QFETCH(qint64, rate);
    QFETCH(double, pounds);
    QFETCH(double, density);
    QFETCH(double, karat);
    QFETCH(double, karatUsed);
    QFETCH(double, factor);
    QFETCH(bool, abovePure);
    QFETCH(qint64, amount);
    QFETCH(int, stockKarat);

    const auto valuation = tamrik::priceRefined(topMg, bottomMg, rate);
    QVERIFY(valuation);
    QCOMPARE(valuation->pounds, pounds);
    QCOMPARE(valuation->density, density);
    QCOMPARE(valuation->karat, karat);
    QCOMPARE(valuation->karatUsed, karatUsed);
    QVERIFY2(std::abs(valuation->factor - factor) < 1e-6,
             qPrintable(QString::number(valuation->factor)));
    QCOMPARE(valuation->abovePure, abovePure);
    QCOMPARE(valuation->amountPesewas, amount);
    QCOMPARE(tamrik::stockKaratOf(valuation->karat), stockKarat);
}

// Each row must give no valuation: a reading of 0 or below, a top not above the bottom, or a
// bottom too small to reach 0.01 g.
void TestValuation::noRefinedValuation_data()
{
    QTest::addColumn<qint64>("topMg");
    QTest::addColumn<qint64>("bottomMg");

    QTest::addRow("both empty") << qint64(0) << qint64(0);
    QTest::addRow("no bottom") << qint64(25400) << qint64(0);
    QTest::addRow("no top") << qint64(0) << qint64(1400);
    QTest::addRow("negative bottom") << qint64(25400) << qint64(-1400);
    QTest::addRow("top equals bottom") << qint64(1400) << qint64(1400);
    QTest::addRow("top below bottom") << qint64(1400) << qint64(25400);
    // 4 mg rounds to 0.00 g, so it counts as no bottom reading.
    QTest::addRow("bottom under 5 mg") << qint64(25400) << qint64(4);
    QTest::addRow("both under 5 mg") << qint64(4) << qint64(3);
}

void TestValuation::noRefinedValuation()
{
    QFETCH(qint64, topMg);
    QFETCH(qint64, bottomMg);
    QVERIFY(!tamrik::priceRefined(topMg, bottomMg, 1500000));
}

// In these rows 8000 mg makes one division; "typical" is 1500000 × 1.54375 = 2315625, floored to
// 2315600.
void TestValuation::priceUnrefined_data()
{
    QTest::addColumn<qint64>("weightMg");
    QTest::addColumn<double>("gramDivision");
    QTest::addColumn<qint64>("amount");

    QTest::addRow("typical") << qint64(12350) << 1.54375 << qint64(2315600);
    QTest::addRow("one division") << qint64(8000) << 1.0 << qint64(1500000);
    QTest::addRow("half a gram") << qint64(500) << 0.0625 << qint64(93700);
    // 12345 mg gives 1.543125, the exact weight divided, not 12.35 g rounded first.
    QTest::addRow("weight not rounded first") << qint64(12345) << 1.543125 << qint64(2314600);
}

// Each row also checks that a zero rate still values the lot at 0, while a zero or negative weight
// gives no valuation.
void TestValuation::priceUnrefined()
{
    QFETCH(qint64, weightMg);
    QFETCH(double, gramDivision);
    QFETCH(qint64, amount);

    const auto valuation = tamrik::priceUnrefined(weightMg, 1500000);
    QVERIFY(valuation);
    QCOMPARE(valuation->gramDivision, gramDivision);
    QCOMPARE(valuation->amountPesewas, amount);
    QCOMPARE(tamrik::priceUnrefined(weightMg, 0)->amountPesewas, qint64(0));
    QVERIFY(!tamrik::priceUnrefined(0, 1500000));
    QVERIFY(!tamrik::priceUnrefined(-weightMg, 1500000));
}

// Expected results round half up and keep the karat between 1 and 24: 25.07 gives 24, and 0 or a
// negative karat gives 1.
void TestValuation::stockKaratOf_data()
{
    QTest::addColumn<double>("karat");
    QTest::addColumn<int>("expected");

    QTest::addRow("half rounds up") << 22.5 << 23;
    QTest::addRow("just under a half") << 22.49 << 22;
    QTest::addRow("above 24") << 25.07 << 24;
    QTest::addRow("rounds to 24") << 23.61 << 24;
    QTest::addRow("negative") << -2.69 << 1;
    QTest::addRow("zero") << 0.0 << 1;
    QTest::addRow("typical") << 22.22 << 22;
}

void TestValuation::stockKaratOf()
{
    QFETCH(double, karat);
    QFETCH(int, expected);
    QCOMPARE(tamrik::stockKaratOf(karat), expected);
}

// Expected results cut toward zero at two decimals, except that a value a floating-point error
// short of the next hundredth counts as reaching it.
void TestValuation::truncate2_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::addRow("cuts down") << 3.277419 << 3.27;
    // 5.18 ÷ 0.28 evaluates just under 18.5 in doubles, yet must give 18.50, not 18.49.
    QTest::addRow("error just short of a hundredth") << 5.18 / 0.28 << 18.50;
    QTest::addRow("negative cuts toward zero") << -2.6999 << -2.69;
    QTest::addRow("negative error just short") << -18.499999999999996 << -18.50;
    QTest::addRow("large negative") << -502.48838 << -502.48;
    QTest::addRow("already two decimals") << 22.06 << 22.06;
    QTest::addRow("zero") << 0.0 << 0.0;
}

void TestValuation::truncate2()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(tamrik::truncate2(value), expected);
}

// Flooring goes toward minus infinity in steps of 100 pesewas, so a negative amount moves further
// from zero.
void TestValuation::floorToCedi_data()
{
    QTest::addColumn<double>("pesewas");
    QTest::addColumn<qint64>("expected");

    QTest::addRow("never rounds up") << 4704534.78 << qint64(4704500);
    QTest::addRow("negative goes down") << -224628.26 << qint64(-224700);
    QTest::addRow("whole cedi") << 100.0 << qint64(100);
    QTest::addRow("under a cedi") << 99.99 << qint64(0);
    // -0.01 pesewas floors to a whole negative cedi, -100.
    QTest::addRow("just below zero") << -0.01 << qint64(-100);
    QTest::addRow("zero") << 0.0 << qint64(0);
    // Large purchase values must still floor exactly, with no loss from converting the double.
    QTest::addRow("largest purchase value") << 100'000'000'099.0 << qint64(100'000'000'000);
}

void TestValuation::floorToCedi()
{
    QFETCH(double, pesewas);
    QFETCH(qint64, expected);
    const std::optional<qint64> floored = tamrik::floorToCedi(pesewas);
    QVERIFY(floored);
    QCOMPARE(*floored, expected);
}

// Each row must give no result: values at or beyond the qint64 range, the infinities and NaN.
void TestValuation::noCediAmount_data()
{
    QTest::addColumn<double>("pesewas");

    // 2^63 is one past the largest qint64, so it is already out of range.
    QTest::addRow("2^63") << 0x1p63;
    QTest::addRow("far above 64 bits") << 1e30;
    QTest::addRow("below -2^63") << -0x1p63 - 1e6;
    QTest::addRow("far below 64 bits") << -1e30;
    QTest::addRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::addRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestValuation::noCediAmount()
{
    QFETCH(double, pesewas);
    QVERIFY(!tamrik::floorToCedi(pesewas));
}

// The same huge weight fails with the largest rate but prices with a rate of 1, so the empty
// result comes from the amount overflowing, not from the weight alone.
void TestValuation::noValuationPast64Bits()
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    QVERIFY(!tamrik::priceUnrefined(9'007'199'254'740'991, largest));
    QVERIFY(!tamrik::priceRefined(9'007'199'254'740'991, 1400, largest));
    QVERIFY(tamrik::priceUnrefined(9'007'199'254'740'991, 1));
}

void TestValuation::formatReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::addRow("nine characters hyphenated") << u"abcd efgh j"_s << u"ABCD-EFGH-J"_s;
    QTest::addRow("look-alikes") << u"10l0"_s << u"1010"_s;
    QTest::addRow("every look-alike") << u"IiLlOoUu"_s << u"111100VV"_s;
    QTest::addRow("eight characters") << u"ABCD2345"_s << u"ABCD2345"_s;
    QTest::addRow("ten characters") << u"ABCD234567"_s << u"ABCD234567"_s;
    // *, ~, $ and = survive and count toward the nine characters that get hyphens.
    QTest::addRow("symbols kept") << u"a*b~c$d=e"_s << u"A*B~-C$D=-E"_s;
    // The result has eleven characters here, so no hyphens are added.
    QTest::addRow("punctuation dropped") << u"rc-2026/0001.x"_s << u"RC20260001X"_s;
    QTest::addRow("hyphens come back") << u"ABCD-EFGH-J"_s << u"ABCD-EFGH-J"_s;
    QTest::addRow("empty") << u""_s << u""_s;
}

void TestValuation::formatReference()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatReference(text), expected);
}

// Expected text gives grams with two decimals, comma grouping and half rounding up, for example
// 1234565 mg as 1,234.57 g, and a singular "lot" only for a count of 1.
void TestValuation::readingsTotalText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("topMg");
    QTest::addColumn<qint64>("bottomMg");
    QTest::addColumn<QString>("expected");

    QTest::addRow("three lots") << 3 << qint64(76200) << qint64(4200)
                                << u"Top 76.20 g \u00B7 Bottom 4.20 g (3 refined lots)"_s;
    QTest::addRow("one lot") << 1 << qint64(25400) << qint64(1400)
                             << u"Top 25.40 g \u00B7 Bottom 1.40 g (1 refined lot)"_s;
    QTest::addRow("none") << 0 << qint64(0) << qint64(0)
                          << u"Top 0.00 g \u00B7 Bottom 0.00 g (0 refined lots)"_s;
    QTest::addRow("grouped and rounded")
        << 12 << qint64(1234565) << qint64(65434)
        << u"Top 1,234.57 g \u00B7 Bottom 65.43 g (12 refined lots)"_s;
}

void TestValuation::readingsTotalText()
{
    QFETCH(int, count);
    QFETCH(qint64, topMg);
    QFETCH(qint64, bottomMg);
    QFETCH(QString, expected);

    QCOMPARE(tamrik::readingsTotalText(count, topMg, bottomMg), expected);
    // Always grams, whatever unit the company shows weights in.
    setWeightUnit(WeightUnit::TroyOunces);
    QCOMPARE(tamrik::readingsTotalText(count, topMg, bottomMg), expected);
    setWeightUnit(WeightUnit::Grams);
}

// The HTML form wraps each weight, unit included, in bold and keeps the rest of the text the same
// as the plain form.
void TestValuation::readingsTotalHtmlBoldsTheWeights()
{
    QCOMPARE(tamrik::readingsTotalHtml(3, 76200, 4200),
             u"Top <b>76.20 g</b> \u00B7 Bottom <b>4.20 g</b> (3 refined lots)"_s);
}

QTEST_GUILESS_MAIN(TestValuation)
#include "tst_valuation.moc"
