/*
 * Checks the activity log's data handling without a server. It covers reading and writing entries
 * and pages as JSON, turning action keys into words, building the list and export queries from the
 * filters, and laying out export rows. Each case calls one function with fixed inputs, including a
 * fixed today, so no result depends on the clock.
 */
#include "core/api/querystring.h"
#include "core/export/exportrows.h"
#include "reports/activitylog.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

// Lets ActivityFilters serve as a QTest data column in listQuery_data.
Q_DECLARE_METATYPE(tamrik::ActivityFilters)

class TestActivityLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    // Each row from roundTrip_data pairs a message type with JSON text, and checkMessage runs the
    // check for the current row.
    void roundTrip() { checkMessage(); }
    void serverFieldsBeyondTheEntryAreLeft();
    void actionWords_data();
    void actionWords();
    void listQuery_data();
    void listQuery();
    void exportQueryHasNoPage();
    void exportCarriesWordsAndTheMomentAsSent();
};

void TestActivityLog::roundTrip_data()
{
    addMessageColumns();
    addMessage<ActivityEntry>("entry",
                              R"({"id":41,"timestamp":"2026-03-05T14:07:00.000Z",)"
                              R"("userName":"Ama Owusu","action":"gold_bought",)"
                              R"("summary":"Z73KP3SRM · 12.47 g from Abena Asante"})");
    addMessage<ActivityPage>(
        "page",
        R"({"items":[{"id":2,"timestamp":"t","userName":"u","action":"signed_in","summary":""}],)"
        R"("total":31,"page":2,"pageSize":25})");
}

void TestActivityLog::serverFieldsBeyondTheEntryAreLeft()
{
    const QJsonObject written
        = ActivityEntry::fromJson(jsonObject(R"({"id":3,"timestamp":"t","userName":"u",)"
                                             R"("action":"a","entityType":"day","summary":"s"})"))
              .toJson();
    // Fields the entry does not keep, such as entityType, are dropped when it is written back.
    QVERIFY(!written.contains(u"entityType"_s));
    QCOMPARE(written.value(u"id"_s).toInteger(), 3);
}

void TestActivityLog::actionWords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("words");
    QTest::addRow("gold bought has its own words") << u"gold_bought"_s << u"Gold purchased"_s;
    QTest::addRow("underscores") << u"day_end_closed"_s << u"Day end closed"_s;
    QTest::addRow("hyphens") << u"password-reset"_s << u"Password reset"_s;
    QTest::addRow("one word") << u"restore"_s << u"Restore"_s;
    // The special wording applies only to the exact key. A longer key falls back to the general
    // rule, as the other rows show: separators become spaces and only the first letter is
    // capitalised.
    QTest::addRow("gold bought only as the whole key")
        << u"gold_bought_again"_s << u"Gold bought again"_s;
}

void TestActivityLog::actionWords()
{
    QFETCH(QString, action);
    QFETCH(QString, words);
    QCOMPARE(tamrik::actionWords(action), words);
}

void TestActivityLog::listQuery_data()
{
    QTest::addColumn<ActivityFilters>("filters");
    QTest::addColumn<QString>("query");

    // With no filters, only the page and the page size are sent.
    QTest::addRow("everything") << ActivityFilters() << u"?page=2&pageSize=25"_s;
    ActivityFilters day;
    day.area = u"day"_s;
    QTest::addRow("area") << day << u"?entityType=day&page=2&pageSize=25"_s;
    ActivityFilters all;
    all.search = u" backup "_s;
    all.area = u"backup"_s;
    all.userId = 12;
    all.period = u"7d"_s;
    // The search is trimmed, and the 7d period becomes from and to dates covering the seven days
    // that end on the given today. Parameters appear in a fixed order, with paging last.
    QTest::addRow("every filter")
        << all
        << u"?search=backup&entityType=backup&userId=12&from=2026-03-04&to=2026-03-10&page=2"
           u"&pageSize=25"_s;
}

void TestActivityLog::listQuery()
{
    QFETCH(ActivityFilters, filters);
    QFETCH(QString, query);
    // The page number 2 is passed in explicitly; the page size stays at 25.
    QCOMPARE(queryString(activityListQuery(filters, u"2026-03-10"_s, 2)), query);
}

void TestActivityLog::exportQueryHasNoPage()
{
    ActivityFilters filters;
    filters.area = u"session"_s;
    // The export asks for a single page of up to 100000 entries and sends no page number.
    QCOMPARE(queryString(activityExportQuery(filters, u"2026-03-10"_s)),
             u"?entityType=session&pageSize=100000"_s);
}

void TestActivityLog::exportCarriesWordsAndTheMomentAsSent()
{
    const ExportRows rows = activityExportRows(
        {{7, u"2026-03-05T14:07:00.000Z"_s, u"Ama Owusu"_s, u"gold_bought"_s, u"Z73KP3SRM"_s},
         {8, u"2026-03-06T08:00:00.000Z"_s, u"Kofi"_s, u"signed_in"_s, QString()}});
    // One header row, plus one row for each entry.
    QCOMPARE(rows.size(), 3);
    const auto texts = [](const ExportRow &row) {
        QStringList cells;
        for (const ExportCell &cell : row)
            cells.append(cellText(cell));
        return cells;
    };
    QCOMPARE(texts(rows.at(0)), (QStringList{u"When"_s, u"User"_s, u"Action"_s, u"Record"_s}));
    QCOMPARE(
        texts(rows.at(1)),
        (QStringList{
            u"2026-03-05T14:07:00.000Z"_s, u"Ama Owusu"_s, u"Gold purchased"_s, u"Z73KP3SRM"_s}));
    // The timestamp stays as the text the server sent, the action key becomes words, and an empty
    // summary gives an empty cell.
    QCOMPARE(texts(rows.at(2)),
             (QStringList{u"2026-03-06T08:00:00.000Z"_s, u"Kofi"_s, u"Signed in"_s, QString()}));
}

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_activitylog.moc"
