/*
 * Tests Location parsing and formatting, and the History stack, with Qt Test. The parse rows all
 * feed one test body. It checks the path, the query pairs in order and the formatted text, and
 * that parsing the formatted text again gives the same text. The History tests build entries with
 * `at` and read the whole stack back through `texts`. They check that push drops the entries ahead
 * of the current one and that replace keeps them.
 */
#include "core/router/history.h"
#include "core/router/location.h"

#include <QTest>

using namespace tamrik;

namespace {

// Turns each entry's location into its formatted string, in stack order, so a whole history can be
// checked with one QCOMPARE.
QStringList texts(const History &history)
{
    QStringList result;
    for (const HistoryEntry &entry : history.entries())
        result.append(entry.location.toString());
    return result;
}

HistoryEntry at(const char *location)
{
    // Parses the UTF-8 literal and leaves the second member (returnTo, as read in
    // historyReplaceKeepsForwardEntries) empty.
    return HistoryEntry{Location::parse(QString::fromUtf8(location)), std::nullopt};
}

} // namespace

class TestLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void formatsInOrder();
    void queryEdits();
    void historyPushBackForward();
    void historyReplaceKeepsForwardEntries();
};

void TestLocation::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    // Each item is "key=value", in the order query().entries() yields them, so this column checks
    // order as well as content.
    QTest::addColumn<QStringList>("query"); // key=value pairs in order
    QTest::addColumn<QString>("formatted");

    QTest::addRow("path only") << "/customers"
                               << "/customers" << QStringList{} << "/customers";
    QTest::addRow("dialog key") << "/customers?new=1"
                                << "/customers" << QStringList{"new=1"} << "/customers?new=1";
    QTest::addRow("form encoded search")
        << "/transactions?q=Ama+%26+Kofi"
        << "/transactions" << QStringList{"q=Ama & Kofi"} << "/transactions?q=Ama+%26+Kofi";
    // %20 is expected to decode to a space, but formatting writes it back as '+'. Parse then
    // format is therefore not the identity on the input; only the formatted form is a fixed point.
    QTest::addRow("percent space")
        << "/transactions?q=gold%20bar"
        << "/transactions" << QStringList{"q=gold bar"} << "/transactions?q=gold+bar";
    QTest::addRow("order kept") << "/login?error=google_failed&next=2"
                                << "/login" << QStringList{"error=google_failed", "next=2"}
                                << "/login?error=google_failed&next=2";
    // Two "page" keys are expected to collapse into one pair holding the later value, so
    // "page=1&page=3" gives only "page=3".
    QTest::addRow("repeated key keeps the last")
        << "/sales?page=1&page=3"
        << "/sales" << QStringList{"page=3"} << "/sales?page=3";
    // The parsed query keeps "error" with an empty value, but toString leaves it out, so the
    // formatted text is just "/login".
    QTest::addRow("empty value dropped when formatted")
        << "/login?error="
        << "/login" << QStringList{"error="} << "/login";
    // Empty input is expected to become the root path "/" with no query.
    QTest::addRow("empty text") << ""
                                << "/" << QStringList{} << "/";
    QTest::addRow("trailing slash") << "/staff/"
                                    << "/staff" << QStringList{} << "/staff";
    QTest::addRow("fragment dropped") << "/sales#top"
                                      << "/sales" << QStringList{} << "/sales";
    QTest::addRow("no leading slash") << "sales"
                                      << "/sales" << QStringList{} << "/sales";
}

void TestLocation::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QStringList, query);
    QFETCH(QString, formatted);

    const Location location = Location::parse(text);
    QCOMPARE(location.path(), path);
    QStringList pairs;
    for (const auto &[key, value] : location.query().entries())
        pairs.append(key + u'=' + value.toString());
    QCOMPARE(pairs, query);
    QCOMPARE(location.toString(), formatted);
    // Formatting must be stable: parsing the formatted text and formatting it again returns the
    // same string, even where the input differed (for example "gold%20bar" becomes "gold+bar").
    QCOMPARE(Location::parse(formatted).toString(), formatted);
}

void TestLocation::formatsInOrder()
{
    // The pairs are given with "to" before "q", which is not sorted order; the expected text keeps
    // this insertion order.
    const Location location(QStringLiteral("/transactions"),
                            QueryParams{{"to", "2026-01-31"}, {"q", "Ɔdɔm / 2"}});
    QCOMPARE(location.toString(),
             QStringLiteral("/transactions?to=2026-01-31&q=%C6%86d%C9%94m+%2F+2"));
    // Round-trip check on the whole Location through its equality operator, not only on the text.
    QCOMPARE(Location::parse(location.toString()), location);
}

void TestLocation::queryEdits()
{
    const Location location = Location::parse(QStringLiteral("/customers?new=1&page=2"));
    QCOMPARE(location.queryValue(QStringLiteral("new")), QStringLiteral("1"));
    // A missing key is expected to give a default-constructed QString.
    QCOMPARE(location.queryValue(QStringLiteral("absent")), QString());
    // `location` is const, so withoutQuery is expected to return a new Location that lacks only
    // "new" and keeps "page".
    QCOMPARE(location.withoutQuery(QStringLiteral("new")).toString(),
             QStringLiteral("/customers?page=2"));
    // Setting a key that already exists replaces its value in place, so "new" stays before "page".
    QCOMPARE(location.withQuery(QStringLiteral("new"), QStringLiteral("2")).toString(),
             QStringLiteral("/customers?new=2&page=2"));
}

void TestLocation::historyPushBackForward()
{
    History history(at("/overview"));
    history.push(at("/sales"));
    history.push(at("/customers"));
    QCOMPARE(texts(history), (QStringList{"/overview", "/sales", "/customers"}));
    // At the newest entry, forward reports failure instead of moving.
    QVERIFY(!history.forward());

    QVERIFY(history.back());
    QVERIFY(history.back());
    // The third back fails because index 0 is already current.
    QVERIFY(!history.back());
    QCOMPARE(history.current().location.path(), QStringLiteral("/overview"));
    QVERIFY(history.forward());
    QCOMPARE(history.current().location.path(), QStringLiteral("/sales"));

    // A new location drops what lay ahead.
    history.push(at("/expenses"));
    QCOMPARE(texts(history), (QStringList{"/overview", "/sales", "/expenses"}));
    QVERIFY(!history.canGoForward());
    // After the push the new entry is current and last, so the index is 2 of 3.
    QCOMPARE(history.index(), 2);
}

void TestLocation::historyReplaceKeepsForwardEntries()
{
    History history(at("/overview"));
    history.push(at("/sales"));
    history.back();
    // Replaces the current entry at index 0 and gives it a returnTo location.
    history.replace(
        HistoryEntry{Location(QStringLiteral("/login")), Location(QStringLiteral("/day-end"))});
    QCOMPARE(texts(history), (QStringList{"/login", "/sales"}));
    QCOMPARE(history.current().returnTo, Location(QStringLiteral("/day-end")));
    // The /sales entry ahead of the replaced one is still reachable.
    QVERIFY(history.canGoForward());
}

QTEST_GUILESS_MAIN(TestLocation)
#include "tst_location.moc"
