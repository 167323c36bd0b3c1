/*
 * Tests duplicate-name matching. normalisedName keeps only lower-cased Latin letters and digits.
 * isSimilarName compares normalised names through a bounded edit distance, and boundedEditDistance
 * reports both its result and how many rows it computed before stopping. similarNames returns the
 * matching existing names in their given order.
 */
#include "customers/duplicatename.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestDuplicateName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalisedName_data();
    void normalisedName();
    void isSimilarName_data();
    void isSimilarName();
    void boundedEditDistance_data();
    void boundedEditDistance();
    void stopsAtTheFirstRowBeyondTheLimit();
    void similarNamesKeepTheirOrder();
};

void TestDuplicateName::normalisedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Spaces, punctuation and hyphens go; digits stay. The accented letter is dropped whole rather
    // than turned into its plain letter, so only "kow" follows "asantewaa". Text with no Latin
    // letters or digits becomes empty.
    QTest::addRow("lower-cased") << u"Northern Gold LTD"_s << u"northerngoldltd"_s;
    QTest::addRow("punctuation dropped") << u"northern gold ltd."_s << u"northerngoldltd"_s;
    QTest::addRow("digits kept") << u"Plot 12-B Traders"_s << u"plot12btraders"_s;
    QTest::addRow("accents dropped") << u"Adwoa Asantewaa-\u00C9kow"_s << u"adwoaasantewaakow"_s;
    QTest::addRow("only symbols") << u"!! ??"_s << QString();
    QTest::addRow("non-latin script") << u"\u0410\u043D\u043D\u0430"_s << QString();
}

void TestDuplicateName::normalisedName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::normalisedName(name), expected);
}

void TestDuplicateName::isSimilarName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("similar");

    // Names are compared after normalising. Short names, four letters or fewer here, match only
    // when equal, while five letters or more may differ by up to two edits. An empty normalised
    // name never matches, even against another empty one.
    QTest::addRow("one letter apart") << u"Riverside Traders"_s << u"riverside trader"_s << true;
    QTest::addRow("equal once normalised")
        << u"Northern Gold Ltd"_s << u"northern gold ltd."_s << true;
    QTest::addRow("equal and short") << u"Abc"_s << u"Abc"_s << true;
    QTest::addRow("short and one letter apart") << u"Abc"_s << u"Abcd"_s << false;
    QTest::addRow("four letters, one apart") << u"Abcd"_s << u"Abce"_s << false;
    QTest::addRow("five letters, one apart") << u"Abcde"_s << u"Abcdf"_s << true;
    // Changing the first letter and adding the final s makes two edits.
    QTest::addRow("distance two") << u"Hill Mining"_s << u"Mill Minings"_s << true;
    QTest::addRow("distance beyond two") << u"Hill Mining"_s << u"Pit Mining Co"_s << false;
    QTest::addRow("lengths differ by two") << u"Kwame Mensah"_s << u"Kwame Mensah Jr"_s << true;
    QTest::addRow("lengths differ by three") << u"Kwame Mensah"_s << u"Kwame Mensah Jnr"_s << false;
    QTest::addRow("spaces and case ignored") << u"AMA  SERWAA"_s << u"ama serwaa"_s << true;
    // Swapped letters count as two substitutions, with no discount for a transposition; that is
    // still within two.
    QTest::addRow("transposition costs two") << u"Yaw Darko"_s << u"Yaw Dakro"_s << true;
    QTest::addRow("three substitutions") << u"Yaw Darko"_s << u"Yaw Dxyzo"_s << false;
    QTest::addRow("typed empty after normalising") << u"!!"_s << u"Abena"_s << false;
    QTest::addRow("both empty after normalising")
        << u"\u0410\u043D\u043D\u0430"_s << u"\u0418\u0432\u0430\u043D"_s << false;
}

void TestDuplicateName::isSimilarName()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, similar);
    QCOMPARE(tamrik::isSimilarName(typed, existing), similar);
    // Checked both ways round, since the rule must be symmetric.
    QCOMPARE(tamrik::isSimilarName(existing, typed), similar);
}

void TestDuplicateName::boundedEditDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("distance"); // -1: beyond the limit

    // flaw to lawn: delete f, add n, two edits. kitten to sitting takes three, so it is reported
    // only when the limit is three.
    QTest::addRow("equal") << u"gold"_s << u"gold"_s << 2 << 0;
    QTest::addRow("one substitution") << u"gold"_s << u"bold"_s << 2 << 1;
    QTest::addRow("deletion and insertion") << u"flaw"_s << u"lawn"_s << 2 << 2;
    QTest::addRow("three edits, limit two") << u"kitten"_s << u"sitting"_s << 2 << -1;
    QTest::addRow("three edits, limit three") << u"kitten"_s << u"sitting"_s << 3 << 3;
    // Empty against two letters is two insertions, within the limit; three letters against empty
    // is three, beyond it.
    QTest::addRow("empty against text") << QString() << u"ab"_s << 2 << 2;
    QTest::addRow("text against empty") << u"abc"_s << QString() << 2 << -1;
}

void TestDuplicateName::boundedEditDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, limit);
    QFETCH(int, distance);

    // distance is an optional that is empty when the limit is passed; value_or(-1) maps that to
    // the column's -1.
    const BoundedDistance result = tamrik::boundedEditDistance(a, b, limit);
    QCOMPARE(result.distance.value_or(-1), distance);
}

// Texts with nothing in common: row i of the table is at least i everywhere, so the work ends
// after row 3 instead of running through all 8.
void TestDuplicateName::stopsAtTheFirstRowBeyondTheLimit()
{
    const BoundedDistance apart = tamrik::boundedEditDistance(u"abcdefgh"_s, u"stuvwxyz"_s, 2);
    QCOMPARE(apart.distance, std::nullopt);
    QCOMPARE(apart.rowsComputed, 3);

    // Only the last letter differs, so every row stays within the limit, all 8 rows run, and the
    // distance is 1.
    const BoundedDistance close = tamrik::boundedEditDistance(u"abcdefgh"_s, u"abcdefgz"_s, 2);
    QCOMPARE(close.distance, 1);
    QCOMPARE(close.rowsComputed, 8);

    // The last row alone goes beyond the limit: every row is computed.
    const BoundedDistance late = tamrik::boundedEditDistance(u"abcdefgh"_s, u"abcdexyz"_s, 2);
    QCOMPARE(late.distance, std::nullopt);
    QCOMPARE(late.rowsComputed, 8);
}

void TestDuplicateName::similarNamesKeepTheirOrder()
{
    // The result keeps the order of this list and each name's own spelling. The case and
    // punctuation variants match, while the name with a longer suffix is more than two letters
    // longer and is left out.
    const QStringList existing{u"Riverside Trader"_s,
                               u"Kofi Boateng"_s,
                               u"RIVERSIDE TRADERS"_s,
                               u"Riverside Traders Ltd"_s,
                               u"riverside-traders."_s};
    QCOMPARE(similarNames(u"Riverside Traders"_s, existing),
             (QStringList{u"Riverside Trader"_s, u"RIVERSIDE TRADERS"_s, u"riverside-traders."_s}));
    QCOMPARE(similarNames(u"Akosua Frimpong"_s, existing), QStringList());
}

QTEST_GUILESS_MAIN(TestDuplicateName)
#include "tst_duplicatename.moc"
