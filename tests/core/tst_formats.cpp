/*
 * Table-driven checks of the shared number and date helpers. Money is held as whole pesewas at
 * scale 2 and weight as whole milligrams at scale 3. The format functions turn those integers into
 * grouped display text, with a dash for a missing value, and the parse functions turn typed text
 * back into integers or nothing. The typing, finish and caret functions tidy a field's text while
 * the user edits and when editing ends. Weight display follows a process-wide unit, which cleanup
 * resets to grams, and dates arrive as ISO text and leave in a day-month-year form.
 */
#include "core/formats.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

using Parsed = std::optional<qint64>;
// The expected value for rows whose text must be rejected.
constexpr Parsed none = std::nullopt;

// Both sides of each parse comparison go through this, so a failed row prints readable values and
// an empty result reads "none".
QString shown(Parsed value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

} // namespace

class TestFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs cleanup after every data row, so a row that fails halfway through formatWeight
    // cannot leave ounces selected for the next one.
    void cleanup();

    void formatMoney_data();
    void formatMoney();
    void formatAmount_data();
    void formatAmount();
    void formatWeight_data();
    void formatWeight();
    void formatCount_data();
    void formatCount();
    void humanize_data();
    void humanize();
    void karatLabel_data();
    void karatLabel();
    void labelOptionsKeepTableOrder();

    void parse_data();
    void parse();
    void parseDecimalAtOtherScales();
    void toScaledText_data();
    void toScaledText();
    void groupThousands_data();
    void groupThousands();
    void typing_data();
    void typing();
    void finishMoney_data();
    void finishMoney();
    void finishGrams_data();
    void finishGrams();

    void typeMoneyCaret_data();
    void typeMoneyCaret();
    void typeGramsCaret_data();
    void typeGramsCaret();
    void backspaceMoney_data();
    void backspaceMoney();
    void deleteMoney_data();
    void deleteMoney();
    void selectsAllOnFocus_data();
    void selectsAllOnFocus();

    void formatDate_data();
    void formatDate();
    void formatShortDate();
    void formatDateTime_data();
    void formatDateTime();
    void dateHelpers_data();
    void dateHelpers();
};

void TestFormats::cleanup()
{
    setWeightUnit(WeightUnit::Grams);
}

void TestFormats::formatMoney_data()
{
    QTest::addColumn<Parsed>("pesewas");
    QTest::addColumn<QString>("expected");

    // 123456 pesewas is 1,234 cedis and 56 pesewas: the two lowest digits become the fraction and
    // the rest is grouped in threes.
    QTest::addRow("grouped") << Parsed(123456) << u"GH\u20B5 1,234.56"_s;
    // The sign goes before the currency mark, and a value under one cedi still gets a leading 0.
    QTest::addRow("small negative") << Parsed(-5) << u"-GH\u20B5 0.05"_s;
    QTest::addRow("one pesewa owed") << Parsed(-1) << u"-GH\u20B5 0.01"_s;
    QTest::addRow("zero") << Parsed(0) << u"GH\u20B5 0.00"_s;
    QTest::addRow("whole thousand") << Parsed(100000) << u"GH\u20B5 1,000.00"_s;
    QTest::addRow("below a thousand") << Parsed(99999) << u"GH\u20B5 999.99"_s;
    // 2^53 − 1, the largest integer a double holds exactly.
    QTest::addRow("largest exact")
        << Parsed(9007199254740991) << u"GH\u20B5 90,071,992,547,409.91"_s;
    // This magnitude has no positive qint64, so the row checks that the sign is handled without
    // negating the value first.
    QTest::addRow("lowest integer")
        << Parsed(std::numeric_limits<qint64>::min()) << u"-GH\u20B5 92,233,720,368,547,758.08"_s;
    // A missing value prints the dash placeholder instead of a number.
    QTest::addRow("missing") << none << u"\u2014"_s;
}

void TestFormats::formatMoney()
{
    QFETCH(Parsed, pesewas);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatMoney(pesewas), expected);
}

void TestFormats::formatAmount_data()
{
    QTest::addColumn<Parsed>("pesewas");
    QTest::addColumn<QString>("expected");

    // The same digits as formatMoney, without the currency mark.
    QTest::addRow("negative") << Parsed(-123456) << u"-1,234.56"_s;
    QTest::addRow("million cedis") << Parsed(100000000) << u"1,000,000.00"_s;
    QTest::addRow("one pesewa") << Parsed(1) << u"0.01"_s;
    QTest::addRow("missing") << none << u"\u2014"_s;
}

void TestFormats::formatAmount()
{
    QFETCH(Parsed, pesewas);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatAmount(pesewas), expected);
}

void TestFormats::formatWeight_data()
{
    QTest::addColumn<Parsed>("milligrams");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("ounces");

    // Grams show two decimals, plus a third only when it is not zero. Ounces divide by the troy
    // ounce of 31.1034768 g and round to three decimals with the same display rule, so 12.47 /
    // 31.1034768 ≈ 0.40092 is shown as 0.401.
    QTest::addRow("two decimals") << Parsed(12470) << u"12.47 g"_s << u"0.401 oz"_s;
    // 12.345 g keeps its third digit because that digit is not zero.
    QTest::addRow("third decimal shown") << Parsed(12345) << u"12.345 g"_s << u"0.397 oz"_s;
    // 1,000 g is about 32.1507 oz, rounded to 32.151.
    QTest::addRow("grouped") << Parsed(1000000) << u"1,000.00 g"_s << u"32.151 oz"_s;
    // 31.103 g is about 0.99998 oz, which rounds to 1.000 and then drops its zero third decimal.
    QTest::addRow("just under an ounce") << Parsed(31103) << u"31.103 g"_s << u"1.00 oz"_s;
    QTest::addRow("half a gram") << Parsed(500) << u"0.50 g"_s << u"0.016 oz"_s;
    // 0.001 g is far below half a thousandth of an ounce, so the ounce text is 0.00.
    QTest::addRow("one milligram") << Parsed(1) << u"0.001 g"_s << u"0.00 oz"_s;
    QTest::addRow("zero") << Parsed(0) << u"0.00 g"_s << u"0.00 oz"_s;
    QTest::addRow("negative") << Parsed(-12470) << u"-12.47 g"_s << u"-0.401 oz"_s;
    // 15.551 g is about 0.49998 oz, which rounds to 0.500 and is shown as 0.50.
    QTest::addRow("rounds up to a zero third decimal")
        << Parsed(15551) << u"15.551 g"_s << u"0.50 oz"_s;
    // 15.567 g is about 0.50049 oz, so the fourth decimal rounds down to 0.500.
    QTest::addRow("under a half rounds down") << Parsed(15567) << u"15.567 g"_s << u"0.50 oz"_s;
    // 15.568 g is about 0.50052 oz, which rounds up to 0.501.
    QTest::addRow("over a half rounds up") << Parsed(15568) << u"15.568 g"_s << u"0.501 oz"_s;
    // Grouping applies to the whole part in both units, even at the largest exact milligram count.
    QTest::addRow("largest exact")
        << Parsed(9007199254740991) << u"9,007,199,254,740.991 g"_s << u"289,588,180,532.312 oz"_s;
    // A missing weight is the dash whichever unit is active.
    QTest::addRow("missing") << none << u"\u2014"_s << u"\u2014"_s;
}

void TestFormats::formatWeight()
{
    QFETCH(Parsed, milligrams);
    QFETCH(QString, grams);
    QFETCH(QString, ounces);

    // Each row starts in grams, which cleanup guarantees even after a failed row.
    QCOMPARE(weightUnit(), WeightUnit::Grams);
    QCOMPARE(tamrik::formatWeight(milligrams), grams);
    // The unit is global, so the same call gives different text after this setter.
    setWeightUnit(WeightUnit::TroyOunces);
    QCOMPARE(tamrik::formatWeight(milligrams), ounces);
    setWeightUnit(WeightUnit::Grams);
    QCOMPARE(tamrik::formatWeight(milligrams), grams);
}

// Plain integers are grouped in threes with no decimals, and the sign sits before the first group.
void TestFormats::formatCount_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");

    QTest::addRow("grouped") << qint64(12345) << u"12,345"_s;
    QTest::addRow("three digits") << qint64(999) << u"999"_s;
    QTest::addRow("four digits") << qint64(1000) << u"1,000"_s;
    QTest::addRow("zero") << qint64(0) << u"0"_s;
    QTest::addRow("negative") << qint64(-1234567) << u"-1,234,567"_s;
}

void TestFormats::formatCount()
{
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatCount(value), expected);
}

void TestFormats::humanize_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // Underscores and dashes become spaces, and only the first letter is capitalised.
    QTest::addRow("underscore") << u"part_paid"_s << u"Part paid"_s;
    QTest::addRow("dash") << u"bank-transfer"_s << u"Bank transfer"_s;
    // Separators at either end are dropped rather than turned into spaces.
    QTest::addRow("wrapped in underscores") << u"__x__"_s << u"X"_s;
    // A run of mixed separators collapses to a single space.
    QTest::addRow("mixed run is one space") << u"cash_-_to--mobile"_s << u"Cash to mobile"_s;
    // Only the first letter changes; later capitals stay as written.
    QTest::addRow("rest left as it is") << u"see_ALL"_s << u"See ALL"_s;
    QTest::addRow("empty") << u""_s << u""_s;
    // A code made only of separators gives an empty label, just like the empty code.
    QTest::addRow("only separators") << u"_-_"_s << u""_s;
}

void TestFormats::humanize()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::humanize(code), expected);
}

void TestFormats::karatLabel_data()
{
    QTest::addColumn<std::optional<double>>("karat");
    QTest::addColumn<QString>("expected");

    QTest::addRow("whole") << std::optional<double>(22) << u"22K"_s;
    QTest::addRow("half") << std::optional<double>(21.5) << u"21.5K"_s;
    // Up to two decimals are shown and trailing zeros are dropped, so 22 prints as 22K rather than
    // 22.00K.
    QTest::addRow("two decimals") << std::optional<double>(22.22) << u"22.22K"_s;
    QTest::addRow("zero") << std::optional<double>(0) << u"0K"_s;
    // Negative zero prints without a sign.
    QTest::addRow("negative zero") << std::optional<double>(-0.0) << u"0K"_s;
    QTest::addRow("negative") << std::optional<double>(-2.69) << u"-2.69K"_s;
    // No karat gives a word instead of a number.
    QTest::addRow("unrefined") << std::optional<double>() << u"Unrefined"_s;
}

void TestFormats::karatLabel()
{
    QFETCH(std::optional<double>, karat);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::karatLabel(karat), expected);
}

void TestFormats::labelOptionsKeepTableOrder()
{
    // The keys are not in alphabetical order, so a result sorted by key or by label would fail the
    // comparison.
    const LabelTable table{{"cash", "Cash"}, {"mobile_money", "Mobile money"}, {"bank", "Bank"}};
    const QList<LabelOption> expected{
        {"cash", "Cash"}, {"mobile_money", "Mobile money"}, {"bank", "Bank"}};
    QCOMPARE(labelOptions(table), expected);
    QVERIFY(labelOptions({}).isEmpty());
}

void TestFormats::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Parsed>("money");
    QTest::addColumn<Parsed>("grams");

    // Commas are skipped and the text is scaled, so 1234.5 becomes 123450 pesewas or 1234500
    // milligrams.
    QTest::addRow("grouped with a decimal") << u"1,234.5"_s << Parsed(123450) << Parsed(1234500);
    // Spaces and tabs are trimmed only at the ends; the "inner space" row shows that a space
    // inside the number fails.
    QTest::addRow("spaces around") << u"  12\t"_s << Parsed(1200) << Parsed(12000);
    QTest::addRow("leading zeros") << u"007"_s << Parsed(700) << Parsed(7000);
    // A point with no digits after it still reads as a whole number.
    QTest::addRow("trailing point") << u"1."_s << Parsed(100) << Parsed(1000);
    // A point with no digits before it reads as zero whole units.
    QTest::addRow("leading point") << u".5"_s << Parsed(50) << Parsed(500);
    // Three decimals fit milligrams but are too many for pesewas, so money rejects the text
    // instead of rounding it.
    QTest::addRow("three decimals") << u"1.234"_s << none << Parsed(1234);
    // Four decimals fit neither scale.
    QTest::addRow("four decimals") << u"1.2345"_s << none << none;
    // Negative numbers are refused, whether they use the minus sign or a hyphen.
    QTest::addRow("minus sign") << u"\u22125"_s << none << none;
    QTest::addRow("hyphen minus") << u"-1"_s << none << none;
    QTest::addRow("plus sign") << u"+1"_s << none << none;
    QTest::addRow("inner space") << u"1 234"_s << none << none;
    QTest::addRow("lone point") << u"."_s << none << none;
    QTest::addRow("empty") << u""_s << none << none;
    QTest::addRow("only spaces") << u"   "_s << none << none;
    // Once the comma is dropped nothing is left, so this fails like empty text.
    QTest::addRow("only a comma") << u","_s << none << none;
    QTest::addRow("two points") << u"1.2.3"_s << none << none;
    QTest::addRow("letter") << u"12a"_s << none << none;
    QTest::addRow("currency mark") << u"GH\u20B5 5"_s << none << none;
    // Comma positions are not checked at all, so 1,0,0 reads as 100.
    QTest::addRow("commas anywhere") << u"1,0,0"_s << Parsed(10000) << Parsed(100000);
    // A comma is skipped even after the point, so 1.2,5 reads as 1.25.
    QTest::addRow("comma after the point") << u"1.2,5"_s << Parsed(125) << Parsed(1250);
    // The comma is not whitespace, so trimming leaves ", 5" whole and the space inside it fails
    // the read.
    QTest::addRow("space after a leading comma") << u", 5"_s << none << none;
    QTest::addRow("many leading zeros")
        << u"000000000000000000000000001"_s << Parsed(100) << Parsed(1000);
    // 90071992547409.91 cedis is 9007199254740991 pesewas, exactly 2^53 − 1. Grams reject it
    // because scaling by a thousand would pass that limit.
    QTest::addRow("largest exact money")
        << u"90071992547409.91"_s << Parsed(9007199254740991) << none;
    // One pesewa more passes 2^53 − 1 and is refused at both scales.
    QTest::addRow("one past largest") << u"90071992547409.92"_s << none << none;
    // The same limit read as milligrams; as money, the third decimal already rules it out.
    QTest::addRow("largest exact grams")
        << u"9007199254740.991"_s << none << Parsed(9007199254740991);
    // Far beyond the limit, so it is refused at both scales.
    QTest::addRow("far too large") << u"99999999999999999999999"_s << none << none;
}

void TestFormats::parse()
{
    QFETCH(QString, text);
    QFETCH(Parsed, money);
    QFETCH(Parsed, grams);
    // parseMoney and parseGrams must agree with parseDecimal at scales 2 and 3 on every row.
    QCOMPARE(shown(parseMoney(text)), shown(money));
    QCOMPARE(shown(parseGrams(text)), shown(grams));
    QCOMPARE(shown(parseDecimal(text, 2)), shown(money));
    QCOMPARE(shown(parseDecimal(text, 3)), shown(grams));
}

// Other scales follow the same rules. Scale 0 takes no fraction digits, though a bare trailing
// point still passes.
void TestFormats::parseDecimalAtOtherScales()
{
    QCOMPARE(shown(parseDecimal("12", 0)), u"12"_s);
    QCOMPARE(shown(parseDecimal("12.", 0)), u"12"_s);
    QCOMPARE(shown(parseDecimal("1.5", 0)), u"none"_s);
    QCOMPARE(shown(parseDecimal("9007199254740991", 0)), u"9007199254740991"_s);
    // At scale 0 the limit applies to the integer itself: 2^53 − 1 passes and 2^53 does not.
    QCOMPARE(shown(parseDecimal("9007199254740992", 0)), u"none"_s);
    // At scale 4, 0.5 is padded out to 5000 ten-thousandths.
    QCOMPARE(shown(parseDecimal("0.5", 4)), u"5000"_s);
}

void TestFormats::toScaledText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    // Fraction digits are padded with zeros, so 5 at scale 2 is 0.05.
    QTest::addRow("padded") << qint64(5) << 2 << u"0.05"_s;
    // Unlike the display formats, no grouping commas are added.
    QTest::addRow("no grouping") << qint64(123450) << 2 << u"1234.50"_s;
    QTest::addRow("zero") << qint64(0) << 2 << u"0.00"_s;
    QTest::addRow("negative") << qint64(-5) << 2 << u"-0.05"_s;
    QTest::addRow("scale zero has no point") << qint64(7) << 0 << u"7"_s;
    QTest::addRow("scale three") << qint64(12345) << 3 << u"12.345"_s;
    // The lowest qint64 is printed in full, sign first.
    QTest::addRow("lowest integer")
        << std::numeric_limits<qint64>::min() << 2 << u"-92233720368547758.08"_s;
}

void TestFormats::toScaledText()
{
    QFETCH(qint64, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::toScaledText(value, scale), expected);
    // pesewasToText must be the scale-2 case of toScaledText.
    if (scale == 2)
        QCOMPARE(pesewasToText(value), expected);
}

void TestFormats::groupThousands_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");

    QTest::addRow("empty") << u""_s << u""_s;
    QTest::addRow("one") << u"1"_s << u"1"_s;
    QTest::addRow("three") << u"123"_s << u"123"_s;
    // Commas go in every three digits counting from the right, so 1234 gets one after its first
    // digit.
    QTest::addRow("four") << u"1234"_s << u"1,234"_s;
    QTest::addRow("six") << u"123456"_s << u"123,456"_s;
    QTest::addRow("seven") << u"1234567"_s << u"1,234,567"_s;
}

void TestFormats::groupThousands()
{
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::groupThousands(digits), expected);
}

void TestFormats::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("grams");

    // While typing, money text is grouped and grams text is not.
    QTest::addRow("whole") << u"1234"_s << u"1,234"_s << u"1234"_s;
    // Both kinds keep at most two fraction digits while typing, so grams also lose the third digit
    // here.
    QTest::addRow("fraction cut to two") << u"1234.567"_s << u"1,234.56"_s << u"1234.56"_s;
    QTest::addRow("leading zeros") << u"0012.5"_s << u"12.5"_s << u"12.5"_s;
    QTest::addRow("leading point") << u".5"_s << u"0.5"_s << u"0.5"_s;
    // A point typed first gains a leading 0 and keeps the point, so typing can go on.
    QTest::addRow("lone point") << u"."_s << u"0."_s << u"0."_s;
    QTest::addRow("trailing point kept") << u"12."_s << u"12."_s << u"12."_s;
    // Only the first point is kept; later points are dropped and their digits joined on, so 1.2.3
    // becomes 1.23.
    QTest::addRow("further points dropped") << u"1.2.3"_s << u"1.23"_s << u"1.23"_s;
    QTest::addRow("minus sign dropped") << u"\u22125"_s << u"5"_s << u"5"_s;
    QTest::addRow("zeros") << u"000"_s << u"0"_s << u"0"_s;
    QTest::addRow("double zero") << u"00"_s << u"0"_s << u"0"_s;
    // Typed commas are thrown away and the digits regrouped, so 12345 becomes 12,345.
    QTest::addRow("misplaced commas") << u"1,234,5"_s << u"12,345"_s << u"12345"_s;
    // Everything except ASCII digits and the point is removed, so a pasted currency mark and space
    // vanish.
    QTest::addRow("currency mark") << u"GH\u20B5 1,000"_s << u"1,000"_s << u"1000"_s;
    QTest::addRow("pasted over-long decimal")
        << u"GH\u20B5 1,000.999"_s << u"1,000.99"_s << u"1000.99"_s;
    QTest::addRow("zero before the point") << u"0.05"_s << u"0.05"_s << u"0.05"_s;
    QTest::addRow("millions") << u"1234567"_s << u"1,234,567"_s << u"1234567"_s;
    QTest::addRow("letters only") << u"abc"_s << u""_s << u""_s;
    QTest::addRow("empty") << u""_s << u""_s << u""_s;
    // Digits from other scripts are not converted; they are dropped like letters.
    QTest::addRow("non-ASCII digits dropped") << u"\u0661\u0662"_s << u""_s << u""_s;
}

void TestFormats::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, money);
    QFETCH(QString, grams);
    QCOMPARE(typingMoney(typed), money);
    QCOMPARE(typingGrams(typed), grams);
    // Tidying is stable: a tidied text stays as it is.
    QCOMPARE(typingMoney(money), money);
    QCOMPARE(typingGrams(grams), grams);
}

void TestFormats::finishMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Finishing pads money to two decimals and regroups it.
    QTest::addRow("one decimal") << u"1,234.5"_s << u"1,234.50"_s;
    QTest::addRow("trailing point") << u"1."_s << u"1.00"_s;
    QTest::addRow("zero") << u"0"_s << u"0.00"_s;
    QTest::addRow("whole") << u"1234"_s << u"1,234.00"_s;
    // A third decimal is cut off, not rounded, so .891 becomes .89.
    QTest::addRow("over-long decimal is cut") << u"1234567.891"_s << u"1,234,567.89"_s;
    QTest::addRow("empty stays empty") << u""_s << u""_s;
    // A lone point only gains its leading zero, as in typing, and is not padded to two decimals.
    QTest::addRow("lone point") << u"."_s << u"0."_s;
    // Past 2^53 − 1 the text no longer parses, yet it is still grouped and keeps the digits as
    // typed.
    QTest::addRow("too large keeps typed form")
        << u"90071992547409.92"_s << u"90,071,992,547,409.92"_s;
}

void TestFormats::finishMoney()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::finishMoney(text), expected);
}

void TestFormats::finishGrams_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::addRow("one decimal") << u"12.5"_s << u"12.50"_s;
    QTest::addRow("whole") << u"7"_s << u"7.00"_s;
    // Grams finish to two decimals but round half up on the third, so 12.345 gives 12.35.
    QTest::addRow("half rounds up") << u"12.345"_s << u"12.35"_s;
    QTest::addRow("below half rounds down") << u"12.344"_s << u"12.34"_s;
    // Five milligrams round up to a hundredth.
    QTest::addRow("five milligrams") << u"0.005"_s << u"0.01"_s;
    // Gram text is never grouped, even when commas were typed.
    QTest::addRow("no grouping") << u"1,234.5"_s << u"1234.50"_s;
    // With a fourth decimal the result is cut to 1234.56 rather than rounded to 1234.57.
    QTest::addRow("over-long decimal is cut") << u"1234.5678"_s << u"1234.56"_s;
    QTest::addRow("empty stays empty") << u""_s << u""_s;
    QTest::addRow("lone point") << u"."_s << u"0."_s;
}

void TestFormats::finishGrams()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::finishGrams(text), expected);
}

void TestFormats::typeMoneyCaret_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedCaret");

    // The caret keeps the number of digits before it. Four digits precede it, so in 1,234 it moves
    // past the new comma to index 5.
    QTest::addRow("comma appears before the caret") << u"1234"_s << 4 << u"1,234"_s << 5;
    // Three digits precede caret 4 in "1,2534". After regrouping to 12,534, the third digit ends
    // at index 4.
    QTest::addRow("digit typed in the middle") << u"1,2534"_s << 4 << u"12,534"_s << 4;
    QTest::addRow("caret at the start") << u"1,2345"_s << 0 << u"12,345"_s << 0;
    // One digit precedes caret 2, so in 134 the caret sits at index 1.
    QTest::addRow("digit removed, comma goes") << u"1,34"_s << 2 << u"134"_s << 1;
    // The currency mark and the space count for nothing, so after four digits the caret is at the
    // end of 1,000.
    QTest::addRow("pasted with a mark") << u"GH\u20B5 1,000"_s << 9 << u"1,000"_s << 5;
    // When more characters are counted than the cut text holds, the caret goes to the end of the
    // new text.
    QTest::addRow("count beyond the new text") << u"1234.567"_s << 8 << u"1,234.56"_s << 8;
    // The inserted 0 counts too, so a caret after the lone point ends up after "0.".
    QTest::addRow("lone point, caret passes the new zero") << u"."_s << 1 << u"0."_s << 2;
    QTest::addRow("leading point, caret before it") << u".5"_s << 0 << u"0.5"_s << 0;
    // A caret beyond the text is clamped to its length.
    QTest::addRow("caret past the end") << u"12"_s << 10 << u"12"_s << 2;
}

void TestFormats::typeMoneyCaret()
{
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, text);
    QFETCH(int, expectedCaret);
    QCOMPARE(typeMoney({typed, caret}), (FieldText{text, expectedCaret}));
}

void TestFormats::typeGramsCaret_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedCaret");

    // For grams, the rows fit a caret that stays at its index, clamped to the new length: removing
    // the letter leaves it at 2.
    QTest::addRow("position kept") << u"1a2"_s << 2 << u"12"_s << 2;
    // Cutting 12.345 to 12.34 pulls the caret from 6 back to 5, the new length.
    QTest::addRow("cut to the new length") << u"12.345"_s << 6 << u"12.34"_s << 5;
    // Removing the two leading zeros shortens the text to 2 characters, and the caret follows that
    // clamp.
    QTest::addRow("leading zeros removed") << u"0012"_s << 3 << u"12"_s << 2;
    // Here the inserted 0 does move the caret one place, as it does for money.
    QTest::addRow("lone point, caret passes the new zero") << u"."_s << 1 << u"0."_s << 2;
}

void TestFormats::typeGramsCaret()
{
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QString, text);
    QFETCH(int, expectedCaret);
    QCOMPARE(typeGrams({typed, caret}), (FieldText{text, expectedCaret}));
}

void TestFormats::backspaceMoney_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedCaret");

    // A backspace just after a comma is taken over: the digit before the comma is removed and the
    // rest regrouped, so 1,234 becomes 234 with the caret at the start.
    QTest::addRow("after the only comma") << u"1,234"_s << 2 << true << u"234"_s << 0;
    // 12,345 loses its 2, and the remaining 1345 regroups to 1,345 with the caret after the 1.
    QTest::addRow("after a comma, digits remain") << u"12,345"_s << 3 << true << u"1,345"_s << 1;
    // Caret 6 follows the second comma, so the 4 goes and 123567 regroups with the caret after
    // three digits.
    QTest::addRow("after the second comma") << u"1,234,567"_s << 6 << true << u"123,567"_s << 3;
    // An empty result leaves the key to the field's own editing, as after a digit, at the start or
    // after a point.
    QTest::addRow("after a digit") << u"1,234"_s << 3 << false << u""_s << 0;
    QTest::addRow("at the start") << u"1,234"_s << 0 << false << u""_s << 0;
    QTest::addRow("after a point") << u"1.5"_s << 2 << false << u""_s << 0;
}

void TestFormats::backspaceMoney()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(bool, handled);
    QFETCH(QString, text);
    QFETCH(int, expectedCaret);
    const auto after = tamrik::backspaceMoney({before, caret});
    QCOMPARE(after.has_value(), handled);
    if (handled)
        QCOMPARE(*after, (FieldText{text, expectedCaret}));
}

void TestFormats::deleteMoney_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedCaret");

    // A delete just before a comma removes the digit after it, so 1,234 loses its 2 and the caret
    // stays after the 1.
    QTest::addRow("before the only comma") << u"1,234"_s << 1 << true << u"134"_s << 1;
    // The 5 after the second comma goes. Four digits still precede the caret, which sits at index
    // 5 in 123,467.
    QTest::addRow("before the second comma") << u"1,234,567"_s << 5 << true << u"123,467"_s << 5;
    // Anywhere else, delete is not taken over, including at the end of the text.
    QTest::addRow("before a digit") << u"1,234"_s << 2 << false << u""_s << 0;
    QTest::addRow("at the end") << u"1,234"_s << 5 << false << u""_s << 0;
}

void TestFormats::deleteMoney()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(bool, handled);
    QFETCH(QString, text);
    QFETCH(int, expectedCaret);
    const auto after = tamrik::deleteMoney({before, caret});
    QCOMPARE(after.has_value(), handled);
    if (handled)
        QCOMPARE(*after, (FieldText{text, expectedCaret}));
}

void TestFormats::selectsAllOnFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("money");
    QTest::addColumn<bool>("grams");

    // Focus selects the whole text only for zero texts: 0.00 or 0 in either kind of field, and
    // 0.000 only for grams.
    QTest::addRow("finished zero") << u"0.00"_s << true << true;
    QTest::addRow("plain zero") << u"0"_s << true << true;
    // Three decimals are a grams form, so money does not treat 0.000 as its zero.
    QTest::addRow("three-decimal zero") << u"0.000"_s << false << true;
    QTest::addRow("empty") << u""_s << false << false;
    // Empty and lone-point texts are not zeros, so they are not selected.
    QTest::addRow("lone point") << u"."_s << false << false;
    QTest::addRow("an amount") << u"0.50"_s << false << false;
}

void TestFormats::selectsAllOnFocus()
{
    QFETCH(QString, text);
    QFETCH(bool, money);
    QFETCH(bool, grams);
    QCOMPARE(selectsAllOnFocusMoney(text), money);
    QCOMPARE(selectsAllOnFocusGrams(text), grams);
}

void TestFormats::formatDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    // Short English month names, with four letters for September.
    const QStringList months{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month) {
        QTest::addRow("month %d", month)
            << QDate(2026, month, 5).toString(Qt::ISODate) << u"5 "_s + months[month - 1] + " 2026";
    }
    // Days have no leading zero, and two-digit days print as they are.
    QTest::addRow("two-digit day") << u"2025-12-31"_s << u"31 Dec 2025"_s;
    QTest::addRow("late UTC time keeps the day") << u"2026-03-05T23:59:00Z"_s << u"5 Mar 2026"_s;
    // Only the date part is read, so neither a late time nor an offset moves it to another day.
    QTest::addRow("offset never moves the day")
        << u"2026-03-05T23:30:00-05:00"_s << u"5 Mar 2026"_s;
    QTest::addRow("leap day") << u"2024-02-29"_s << u"29 Feb 2024"_s;
    // An impossible date, or one whose parts are not zero-padded, prints the dash.
    QTest::addRow("no such day") << u"2026-02-30"_s << u"\u2014"_s;
    QTest::addRow("too short") << u"2026-3-5"_s << u"\u2014"_s;
    QTest::addRow("empty") << u""_s << u"\u2014"_s;
}

void TestFormats::formatDate()
{
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatDate(date), expected);
}

void TestFormats::formatShortDate()
{
    // Short dates drop the year but use the same month names.
    QCOMPARE(tamrik::formatShortDate("2026-03-05"), u"5 Mar"_s);
    QCOMPARE(tamrik::formatShortDate("2026-09-15T23:59:59Z"), u"15 Sept"_s);
    // Only ISO dates are read, so day-first text gives the dash.
    QCOMPARE(tamrik::formatShortDate("15/09/2026"), u"\u2014"_s);
}

// The test runs with the computer's zone set to one that keeps daylight saving (see CMake), so a
// shift would show here.
void TestFormats::formatDateTime_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("expected");

    // The expected times are the UTC reading of each moment, so a Z time is shown unchanged.
    QTest::addRow("afternoon UTC") << u"2026-03-05T14:07:00Z"_s << u"5 Mar 2026, 14:07"_s;
    QTest::addRow("midnight UTC") << u"2026-03-06T00:00:00Z"_s << u"6 Mar 2026, 00:00"_s;
    QTest::addRow("last minute of the day")
        << u"2026-03-05T23:59:59.999Z"_s << u"5 Mar 2026, 23:59"_s;
    QTest::addRow("milliseconds") << u"2026-09-05T08:05:30.123Z"_s << u"5 Sept 2026, 08:05"_s;
    // 23:30 at −01:00 is 00:30 UTC on the next day, which carries the date into the next year.
    QTest::addRow("offset crosses the year")
        << u"2026-12-31T23:30:00-01:00"_s << u"1 Jan 2027, 00:30"_s;
    // 02:15 at +03:00 is 23:15 UTC on the day before.
    QTest::addRow("positive offset") << u"2026-07-01T02:15:00+03:00"_s << u"30 Jun 2026, 23:15"_s;
    QTest::addRow("northern summer") << u"2026-07-15T12:00:00Z"_s << u"15 Jul 2026, 12:00"_s;
    // These two moments fall where local clocks change, yet the expected text stays at the UTC
    // time.
    QTest::addRow("local clocks spring forward")
        << u"2026-03-08T07:30:00Z"_s << u"8 Mar 2026, 07:30"_s;
    QTest::addRow("local clocks fall back") << u"2026-11-01T06:30:00Z"_s << u"1 Nov 2026, 06:30"_s;
    // A moment written without an offset is taken as UTC.
    QTest::addRow("no offset is UTC") << u"2026-03-05T14:07:00"_s << u"5 Mar 2026, 14:07"_s;
    QTest::addRow("unreadable") << u"yesterday"_s << u"\u2014"_s;
}

void TestFormats::formatDateTime()
{
    QFETCH(QString, moment);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::formatDateTime(moment), expected);
}

void TestFormats::dateHelpers_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");

    // addDays reads the date part and steps whole calendar days across month ends, leap days and
    // year ends.
    QTest::addRow("addDays back over February")
        << u"addDays"_s << u"2026-03-01"_s << -1 << u"2026-02-28"_s;
    QTest::addRow("addDays into a leap day")
        << u"addDays"_s << u"2024-03-01"_s << -1 << u"2024-02-29"_s;
    QTest::addRow("addDays over the year end")
        << u"addDays"_s << u"2026-12-31"_s << 1 << u"2027-01-01"_s;
    QTest::addRow("addDays back over the year")
        << u"addDays"_s << u"2027-01-01"_s << -1 << u"2026-12-31"_s;
    // Thirty days after the last of January lands in March, because February has 28 days in that
    // year.
    QTest::addRow("addDays many") << u"addDays"_s << u"2026-01-31"_s << 30 << u"2026-03-02"_s;
    QTest::addRow("addDays zero") << u"addDays"_s << u"2026-05-17"_s << 0 << u"2026-05-17"_s;
    QTest::addRow("addDays over a clock change")
        << u"addDays"_s << u"2026-03-08"_s << 1 << u"2026-03-09"_s;
    // The time and offset are dropped before counting, so one day after 23:59 at −05:00 is simply
    // the next date.
    QTest::addRow("addDays ignores the time")
        << u"addDays"_s << u"2026-03-05T23:59:00-05:00"_s << 1 << u"2026-03-06"_s;
    // An unreadable date gives empty text here, not the dash the display formats use.
    QTest::addRow("addDays unreadable") << u"addDays"_s << u"2026-02-30"_s << 1 << u""_s;
    QTest::addRow("monthStart") << u"monthStart"_s << u"2026-03-15"_s << 0 << u"2026-03-01"_s;
    QTest::addRow("monthStart with time")
        << u"monthStart"_s << u"2026-12-31T23:59:59Z"_s << 0 << u"2026-12-01"_s;
    QTest::addRow("monthStart unreadable") << u"monthStart"_s << u"March"_s << 0 << u""_s;
    // In January the previous month starts in the year before.
    QTest::addRow("previousMonthStart January")
        << u"previousMonthStart"_s << u"2026-01-10"_s << 0 << u"2025-12-01"_s;
    QTest::addRow("previousMonthStart month end")
        << u"previousMonthStart"_s << u"2026-03-31"_s << 0 << u"2026-02-01"_s;
    QTest::addRow("previousMonthStart first day")
        << u"previousMonthStart"_s << u"2026-03-01"_s << 0 << u"2026-02-01"_s;
    // previousMonthEnd gives the last day of the month before, which for February is 28 or 29
    // depending on the year.
    QTest::addRow("previousMonthEnd February")
        << u"previousMonthEnd"_s << u"2026-03-15"_s << 0 << u"2026-02-28"_s;
    QTest::addRow("previousMonthEnd leap February")
        << u"previousMonthEnd"_s << u"2024-03-15"_s << 0 << u"2024-02-29"_s;
    QTest::addRow("previousMonthEnd January")
        << u"previousMonthEnd"_s << u"2026-01-01"_s << 0 << u"2025-12-31"_s;
    QTest::addRow("previousMonthEnd thirty days")
        << u"previousMonthEnd"_s << u"2026-05-31"_s << 0 << u"2026-04-30"_s;
}

void TestFormats::dateHelpers()
{
    QFETCH(QString, helper);
    QFETCH(QString, date);
    QFETCH(int, days);
    QFETCH(QString, expected);
    // The helper column picks the function a row calls, and an unknown name fails the row instead
    // of passing unchecked.
    if (helper == u"addDays")
        QCOMPARE(addDays(date, days), expected);
    else if (helper == u"monthStart")
        QCOMPARE(monthStart(date), expected);
    else if (helper == u"previousMonthStart")
        QCOMPARE(previousMonthStart(date), expected);
    else if (helper == u"previousMonthEnd")
        QCOMPARE(previousMonthEnd(date), expected);
    else
        QFAIL("unknown helper");
}

// Runs without a GUI application, since only text and dates are checked.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
