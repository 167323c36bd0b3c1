/*
 * Checks jsonOptionalInteger and jsonInteger on one field across whole, fractional, textual,
 * absent and out-of-range numbers. Each row gives a JSON value and the expected optional result.
 * jsonInteger must give the same number, or 0 where the optional is empty.
 */
#include "core/jsonfields.h"

#include <limits>

#include <QTest>

using namespace Qt::StringLiterals;

class TestJsonFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionalInteger_data();
    void optionalInteger();
};

void TestJsonFields::optionalInteger_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<qint64>>("expected");

    const auto none = std::optional<qint64>();
    QTest::addRow("whole") << QJsonValue(12) << std::optional<qint64>(12);
    QTest::addRow("written with a point") << QJsonValue(12.0) << std::optional<qint64>(12);
    QTest::addRow("negative") << QJsonValue(-3) << std::optional<qint64>(-3);
    // 2^53 − 1, the largest integer a double holds exactly, still reads back whole.
    QTest::addRow("largest exact")
        << QJsonValue(9007199254740991.0) << std::optional<qint64>(9007199254740991);
    // −2^63 is exactly qint64's minimum, so it fits.
    QTest::addRow("lowest 64-bit")
        << QJsonValue(-0x1p63) << std::optional<qint64>(std::numeric_limits<qint64>::min());
    QTest::addRow("fraction") << QJsonValue(12.5) << none;
    QTest::addRow("text") << QJsonValue(u"12"_s) << none;
    QTest::addRow("null") << QJsonValue(QJsonValue::Null) << none;
    QTest::addRow("missing") << QJsonValue(QJsonValue::Undefined) << none;
    // 2^63 is one above qint64's maximum, so it must read as none.
    QTest::addRow("just past 64 bits") << QJsonValue(0x1p63) << none;
    QTest::addRow("far beyond 64 bits") << QJsonValue(1e300) << none;
    QTest::addRow("far below 64 bits") << QJsonValue(-1e300) << none;
    QTest::addRow("infinite") << QJsonValue(std::numeric_limits<double>::infinity()) << none;
}

// A server answer may hold any number; one beyond 64 bits reads as none, never as a wrapped value.
void TestJsonFields::optionalInteger()
{
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<qint64>, expected);
    QJsonObject json;
    // An Undefined row leaves the key out of the object, so it checks a missing field.
    if (!value.isUndefined())
        json.insert(u"weightMg"_s, value);
    QCOMPARE(tamrik::jsonOptionalInteger(json, "weightMg"_L1), expected);
    // jsonInteger must give the same number, with 0 where the optional one gives none.
    QCOMPARE(tamrik::jsonInteger(json, "weightMg"_L1), expected.value_or(0));
}

QTEST_GUILESS_MAIN(TestJsonFields)
#include "tst_jsonfields.moc"
