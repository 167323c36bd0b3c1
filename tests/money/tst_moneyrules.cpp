/*
 * Unit tests for the pure money rules, with no widgets and no server. They cover the query string
 * built from a ledger filter, which entries offer a correction, how pesewa amounts are written as
 * text, how form fields are validated, and a few holding calculations. Most checks are
 * data-driven: each _data function adds rows and its partner fetches them and compares one call's
 * result. Validation results are compared by their list of failing keys and then by each field's
 * message.
 */
#include "core/api/querystring.h"
#include "money/moneyrules.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

// Required so LedgerFilter can be used as a QTest column type.
Q_DECLARE_METATYPE(tamrik::LedgerFilter)

class TestMoneyRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ledgerQueries_data();
    void ledgerQueries();
    void correctionOffered_data();
    void correctionOffered();
    void signedAmounts_data();
    void signedAmounts();
    void correctionAmountStartsAtTheSize();
    void correctionRules_data();
    void correctionRules();
    void undoReason_data();
    void undoReason();
    void fundingNotes_data();
    void fundingNotes();
    void fundingRules_data();
    void fundingRules();
    void holdingAfterMove_data();
    void holdingAfterMove();
    void staffMoveRules();
    void amountsAtMostTheCeiling();
    void holdersCounted();
};

void TestMoneyRules::ledgerQueries_data()
{
    QTest::addColumn<LedgerFilter>("filter");
    QTest::addColumn<QString>("query");
    // An empty filter still asks for page 1 with 20 per page.
    QTest::addRow("everything, page 1") << LedgerFilter{} << "?page=1&pageSize=20";
    // The search is trimmed from " bank " to "bank". The parameters come in a fixed order:
    // account, search, page, pageSize.
    QTest::addRow("account, search and page")
        << LedgerFilter{.search = u" bank "_s, .account = u"vault"_s, .page = 3}
        << "?account=vault&search=bank&page=3&pageSize=20";
    // The period runs back six days from the given today to today itself, seven days counted
    // inclusively.
    QTest::addRow("last 7 days") << LedgerFilter{.period = u"7d"_s}
                                 << "?page=1&pageSize=20&from=2026-03-04&to=2026-03-10";
    // Asking for one's own money drops the account and adds mine=true.
    QTest::addRow("own money sends no account and asks for mine")
        << LedgerFilter{.account = u"vault"_s, .ownMoney = true} << "?page=1&pageSize=20&mine=true";
}

void TestMoneyRules::ledgerQueries()
{
    QFETCH(LedgerFilter, filter);
    QFETCH(QString, query);
    // Today is passed in, so period queries do not depend on the clock.
    QCOMPARE(queryString(ledgerQuery(filter, u"2026-03-10"_s)), query);
}

void TestMoneyRules::correctionOffered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("offered");
    QTest::addRow("aggregator funding") << "aggregator_funding" << qint64(500) << false << true;
    QTest::addRow("money out of the vault") << "staff_assignment" << qint64(-500) << false << true;
    QTest::addRow("every movement kind: mobile opening")
        << "mobile_opening" << qint64(1) << false << true;
    // Each row below that is not offered fails one rule: already reversed, zero delta, or a kind
    // that is a reversal, a server adjustment or an expense.
    QTest::addRow("already reversed") << "bank_deposit" << qint64(500) << true << false;
    QTest::addRow("zero delta") << "owner_injection" << qint64(0) << false << false;
    QTest::addRow("a reversal") << "reversal" << qint64(500) << false << false;
    QTest::addRow("a kind of the server's") << "adjustment" << qint64(500) << false << false;
    QTest::addRow("an expense") << "expense" << qint64(-500) << false << false;
}

void TestMoneyRules::correctionOffered()
{
    QFETCH(QString, kind);
    QFETCH(qint64, delta);
    QFETCH(bool, reversed);
    QFETCH(bool, offered);
    LedgerEntry entry;
    entry.kind = kind;
    entry.deltaPesewas = delta;
    entry.reversed = reversed;
    QCOMPARE(offersCorrection(entry), offered);
}

void TestMoneyRules::signedAmounts_data()
{
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<QString>("text");
    // 123456 pesewas read as 1,234.56 with a thousands separator.
    QTest::addRow("in") << qint64(123456) << u"+ GH\u20B5 1,234.56"_s;
    QTest::addRow("out uses the minus sign") << qint64(-5) << u"\u2212 GH\u20B5 0.05"_s;
    QTest::addRow("zero reads as in") << qint64(0) << u"+ GH\u20B5 0.00"_s;
}

void TestMoneyRules::signedAmounts()
{
    QFETCH(qint64, delta);
    QFETCH(QString, text);
    QCOMPARE(signedAmountText(delta), text);
}

void TestMoneyRules::correctionAmountStartsAtTheSize()
{
    // -50,000,000 pesewas start the correction at 500,000.00. The sign is dropped, so the field
    // holds the size of the entry.
    QCOMPARE(correctionAmountText(-500'000'00), u"500,000.00"_s);
    QCOMPARE(correctionAmountText(5), u"0.05"_s);
    QCOMPARE(sizeText(-123456), u"GH\u20B5 1,234.56"_s);
}

void TestMoneyRules::correctionRules_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reason");
    // The failing keys are compared as an ordered list, so amount comes before reason when both
    // fail.
    QTest::addColumn<QStringList>("failing");
    QTest::addRow("good") << "500.00"
                          << "Typed twice" << QStringList{};
    QTest::addRow("zero amount") << "0"
                                 << "Typed twice" << QStringList{"amount"};
    QTest::addRow("unreadable amount") << "abc"
                                       << "Typed twice" << QStringList{"amount"};
    // A reason needs at least three characters after trimming. The spaces-only and spaced "ab"
    // rows fail for the same reason.
    QTest::addRow("two letters") << "5"
                                 << "ab" << QStringList{"reason"};
    QTest::addRow("spaces") << "5"
                            << "     " << QStringList{"reason"};
    QTest::addRow("two letters in spaces") << "5"
                                           << "  ab  " << QStringList{"reason"};
    QTest::addRow("both") << ""
                          << "" << QStringList{"amount", "reason"};
}

void TestMoneyRules::correctionRules()
{
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    QFETCH(QStringList, failing);
    const FieldErrors errors = validateCorrection(amount, reason);
    QCOMPARE(errors.keys(), failing);
    if (errors.contains(u"amount"_s))
        QCOMPARE(errors.value(u"amount"_s), u"Enter the correct amount"_s);
    if (errors.contains(u"reason"_s))
        QCOMPARE(errors.value(u"reason"_s), u"Say what was wrong"_s);
}

void TestMoneyRules::undoReason_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("given");
    QTest::addRow("two letters") << "ab" << false;
    QTest::addRow("two letters in spaces") << "  ab  " << false;
    QTest::addRow("three letters") << "abc" << true;
}

void TestMoneyRules::undoReason()
{
    QFETCH(QString, reason);
    QFETCH(bool, given);
    QCOMPARE(undoReasonGiven(reason), given);
}

void TestMoneyRules::fundingNotes_data()
{
    // A note that is blank after trimming leaves the arrival alone. Otherwise the trimmed note
    // follows the arrival after a middle dot.
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("sent");
    QTest::addRow("no note") << "Bank transfer"
                             << ""
                             << "Bank transfer";
    QTest::addRow("spaces only") << "Cash"
                                 << "    "
                                 << "Cash";
    QTest::addRow("with a note") << "Bank transfer"
                                 << " Advance for the trip "
                                 << u"Bank transfer \u00B7 Advance for the trip"_s;
}

void TestMoneyRules::fundingNotes()
{
    QFETCH(QString, arrival);
    QFETCH(QString, note);
    QFETCH(QString, sent);
    QCOMPARE(fundingNote(arrival, note), sent);
}

void TestMoneyRules::fundingRules_data()
{
    QTest::addColumn<QString>("aggregator");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("failing");
    QTest::addRow("good") << "3"
                          << "1,000.00" << QStringList{};
    // The aggregator comes as an id in text, and empty means none was chosen.
    QTest::addRow("no aggregator") << ""
                                   << "1" << QStringList{"aggregator"};
    QTest::addRow("0") << "3"
                       << "0" << QStringList{"amount"};
    QTest::addRow("0.00") << "3"
                          << "0.00" << QStringList{"amount"};
    QTest::addRow("text") << "3"
                          << "lots" << QStringList{"amount"};
}

void TestMoneyRules::fundingRules()
{
    QFETCH(QString, aggregator);
    QFETCH(QString, amount);
    QFETCH(QStringList, failing);
    const FieldErrors errors = validateFunding(aggregator, amount);
    QCOMPARE(errors.keys(), failing);
    if (errors.contains(u"aggregator"_s))
        QCOMPARE(errors.value(u"aggregator"_s), u"Choose who it came from"_s);
    if (errors.contains(u"amount"_s))
        QCOMPARE(errors.value(u"amount"_s), u"Enter an amount"_s);
}

void TestMoneyRules::holdingAfterMove_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("after");
    QTest::addRow("give out") << "assign"
                              << "10.00" << qint64(51000);
    QTest::addRow("take back all") << "return"
                                   << "500.00" << qint64(0);
    QTest::addRow("take back a pesewa more") << "return"
                                             << "500.01" << qint64(-1);
    QTest::addRow("unreadable counts as 0") << "return"
                                            << "x" << qint64(50000);
}

void TestMoneyRules::holdingAfterMove()
{
    QFETCH(QString, direction);
    QFETCH(QString, amount);
    QFETCH(qint64, after);
    QCOMPARE(holdingAfter(50000, direction, amount), after);
}

void TestMoneyRules::staffMoveRules()
{
    // An empty staff id fails, an amount of "0" fails, and one pesewa passes.
    QCOMPARE(validateStaffMove({}, u"5"_s).value(u"staff"_s), u"Choose a staff member"_s);
    QCOMPARE(validateStaffMove(u"4"_s, u"0"_s).value(u"amount"_s), u"Enter an amount"_s);
    QVERIFY(validateStaffMove(u"4"_s, u"0.01"_s).isEmpty());
    // 120,000 pesewas read as 1,200.00, without the currency sign.
    QCOMPARE(holdingChoiceText({4, u"Kofi Mensah"_s, 120000}),
             u"Kofi Mensah \u2014 holding 1,200.00"_s);
}

// Every company money form refuses what the server would, with the server's message.
void TestMoneyRules::amountsAtMostTheCeiling()
{
    // The ceiling is 1,000,000,000.00 cedis. Above it by one pesewa, all three forms give the same
    // message.
    const QString largest = u"1000000000"_s;
    const QString above = u"1000000000.01"_s;
    const QString message = u"Enter at most GH\u20B5 1,000,000,000.00"_s;
    QVERIFY(validateStaffMove(u"4"_s, largest).isEmpty());
    QCOMPARE(validateStaffMove(u"4"_s, above).value(u"amount"_s), message);
    QVERIFY(validateFunding(u"2"_s, largest).isEmpty());
    QCOMPARE(validateFunding(u"2"_s, above).value(u"amount"_s), message);
    QVERIFY(validateCorrection(largest, u"Counted wrong"_s).isEmpty());
    QCOMPARE(validateCorrection(above, u"Counted wrong"_s).value(u"amount"_s), message);
}

void TestMoneyRules::holdersCounted()
{
    // Holders are counted by a non-zero holding: 500 and -20 count, 0 does not, so the result is
    // 2.
    QCOMPARE(holderCount({{1, u"A"_s, 0}, {2, u"B"_s, 500}, {3, u"C"_s, -20}}), 2);
    QCOMPARE(holderCount({}), 0);
}

// No application object is created, since nothing here needs widgets.
QTEST_APPLESS_MAIN(TestMoneyRules)
#include "tst_moneyrules.moc"
