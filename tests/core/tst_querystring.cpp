/*
 * Checks queryString, which turns ordered QueryParams into a URL query that begins with ?, or an
 * empty string when no pair is left. Pairs with an empty, null or undefined value are dropped,
 * while false is kept. Text is percent-encoded with spaces written as +, pairs keep the order they
 * were added in, and set on an existing key replaces the value in place.
 */
#include "core/api/querystring.h"

#include <QTest>

using namespace tamrik;

class TestQueryString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodes_data();
    void encodes();
    void replacingKeepsPosition();
};

void TestQueryString::encodes_data()
{
    QTest::addColumn<QueryParams>("params");
    QTest::addColumn<QString>("expected");

    QTest::addRow("nothing") << QueryParams{} << QString();
    // Only page and mine survive: the empty q, the null from and the undefined x are all dropped.
    QTest::addRow("absent, null and empty left out") << QueryParams{{"page", 2},
                                                                    {"q", ""},
                                                                    {"from", QJsonValue::Null},
                                                                    {"x", QJsonValue::Undefined},
                                                                    {"mine", true}}
                                                     << "?page=2&mine=true";
    QTest::addRow("only empties") << QueryParams{{"q", ""}} << QString();
    QTest::addRow("false kept") << QueryParams{{"withBalanceOnly", false}}
                                << "?withBalanceOnly=false";
    QTest::addRow("space and ampersand")
        << QueryParams{{"search", "Ama & Kofi"}} << "?search=Ama+%26+Kofi";
    // Non-ASCII letters are encoded as their UTF-8 bytes. The characters = + / ~ are
    // percent-encoded, while * is left as it is.
    QTest::addRow("unicode and reserved") << QueryParams{{"q", "Kwabena Ɔdɔm=1+2/3~*"}}
                                          << "?q=Kwabena+%C6%86d%C9%94m%3D1%2B2%2F3%7E*";
    QTest::addRow("decimal") << QueryParams{{"karat", 22.5}} << "?karat=22.5";
    // A large whole number must print as plain digits, not in exponent form.
    QTest::addRow("large integer") << QueryParams{{"pageSize", 100000}} << "?pageSize=100000";
    QTest::addRow("order kept") << QueryParams{{"to", "2026-01-31"}, {"from", "2026-01-01"}}
                                << "?to=2026-01-31&from=2026-01-01";
}

void TestQueryString::encodes()
{
    QFETCH(QueryParams, params);
    QFETCH(QString, expected);
    QCOMPARE(queryString(params), expected);
}

void TestQueryString::replacingKeepsPosition()
{
    QueryParams params{{"page", 1}, {"search", "gold"}};
    // set replaces page where it stands instead of moving it to the end.
    params.set("page", 3);
    QCOMPARE(queryString(params), QStringLiteral("?page=3&search=gold"));
}

QTEST_GUILESS_MAIN(TestQueryString)
#include "tst_querystring.moc"
