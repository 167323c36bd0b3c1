/*
 * Drives the activity log screen against a live company's server through a ReadGateway on /audit.
 * The gateway records every list request's query and can refuse some of them. Screen builds the
 * gateway, points the client at it and opens the screen. Each case waits for rows before acting,
 * then checks the table, what was asked for, the export written through the save dialog, or the
 * empty and error states. One busy company with more entries than a page holds is built once in
 * initTestCase for the area cases; every other case builds its own.
 */
#include "reports/activitylogpage.h"

#include "core/export/exportbutton.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/router/router.h"
#include "tests/reports/readgateway.h"
#include "tests/reports/registerseed.h"
#include "tests/reports/reportscreens.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/savedialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// The column order of the table's source model, used as indexes by cell().
enum ActivityColumn { When, User, Action, Record };

// A refusal body. Its message is what the screen must show when a read fails.
const QByteArray kRefusal = R"({"code":"server_error","message":"The log could not be read."})";

struct Screen
{
    // gateway is declared before client, so it already exists when its base URL is handed to the
    // client.
    explicit Screen(LiveCompany &company)
        : gateway(company.baseUrl(), "/audit")
        , client(company, LiveClient::As::Admin, reportRoutes(), gateway.baseUrl())
    {
        client.open(u"/activity-log"_s);
    }

    ActivityLogPage *page() const { return qobject_cast<ActivityLogPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // Loaded once the page exists and the table has dropped its loading placeholders.
    bool loaded() const { return page() && !table()->showsPlaceholders(); }
    // Gives -1 while loading, so a wait on a row count cannot pass early.
    int rows() const { return loaded() ? table()->sourceModel()->rowCount() : -1; }
    QString cell(int row, int column) const
    {
        return table()->sourceModel()->index(row, column).data().toString();
    }
    QString sent(const QString &name) const
    {
        // Uses the query of the request received last. Gives an empty string when nothing was
        // asked or the item is absent.
        const std::optional<QUrlQuery> query = gateway.lastQuery();
        return query ? query->queryItemValue(name) : QString();
    }
    void chooseArea(const QString &label) const
    {
        QComboBox *area = page()->areaFilter();
        // Steps down through the items by keyboard, stopping at the label or at the last item. The
        // comparison fails when the label is not in the list.
        while (area->currentText() != label && area->currentIndex() < area->count() - 1)
            QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(area->currentText(), label);
    }

    ReadGateway gateway;
    LiveClient client;
};

// The log as the server keeps it, newest first.
QJsonArray logOnServer(LiveCompany &company)
{
    // Reads the log straight from the company's server rather than through a gateway, so these
    // reads never appear among a screen's recorded queries.
    return company.get(u"/audit?pageSize=100"_s, company.admin().accessToken)
        .object()
        .value(u"items"_s)
        .toArray();
}

QJsonObject entryOf(const QJsonArray &log, const QString &action)
{
    for (const QJsonValue &entry : log) {
        if (entry[u"action"_s].toString() == action)
            return entry.toObject();
    }
    // Gives an empty object when no entry has the action.
    return {};
}

} // namespace

class TestActivityLogPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entriesReadInWords();
    void areaSendsItsKeyFromPageOne_data();
    void areaSendsItsKeyFromPageOne();
    void exportCarriesWordsAndTheMomentAsSent();
    void failedExportWritesNothing();
    void emptyAndFailedReads();
    void everyControlIsNamedByItsLabel();

private:
    // Read only by its cases: more entries than one page holds.
    std::unique_ptr<LiveCompany> m_busy;
};

void TestActivityLogPage::initTestCase()
{
    // 26 logged expenses mean at least two pages at 25 entries each, so the pager offers Next.
    m_busy = std::make_unique<LiveCompany>();
    for (int i = 1; i <= 26; ++i)
        addExpense(*m_busy, u"Security guard, week %1"_s.arg(i), 1000 * i);
}

void TestActivityLogPage::entriesReadInWords()
{
    LiveCompany company;
    buyRefinedLot(company, u"Abena Asante"_s, 1'500'000);
    const QJsonObject bought = entryOf(logOnServer(company), u"gold_bought"_s);
    QVERIFY(!bought.isEmpty());

    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    int row = -1;
    for (int at = 0; at < screen.rows(); ++at) {
        // No Action cell may show a raw key with underscores.
        QVERIFY2(!screen.cell(at, Action).contains(u'_'), qPrintable(screen.cell(at, Action)));
        if (screen.cell(at, Action) == u"Gold purchased"_s)
            row = at;
    }
    QVERIFY(row >= 0);
    QCOMPARE(screen.cell(row, Record), bought.value(u"summary"_s).toString());
    QCOMPARE(screen.cell(row, User), bought.value(u"userName"_s).toString());
    // The screen shows the timestamp formatted, while the export keeps it exactly as sent.
    QCOMPARE(screen.cell(row, When), formatDateTime(bought.value(u"timestamp"_s).toString()));
    // The first list request asks for page 1 with 25 entries.
    QCOMPARE(screen.sent(u"pageSize"_s), u"25"_s);
    QCOMPARE(screen.sent(u"page"_s), u"1"_s);
}

void TestActivityLogPage::areaSendsItsKeyFromPageOne_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("logged");
    // The busy company has nothing logged under Day end, but its seeded expenses appear under
    // Expense.
    QTest::addRow("day end") << u"Day end"_s << u"day"_s << false;
    QTest::addRow("expense") << u"Expense"_s << u"expense"_s << true;
}

void TestActivityLogPage::areaSendsItsKeyFromPageOne()
{
    QFETCH(QString, area);
    QFETCH(QString, key);
    QFETCH(bool, logged);

    Screen screen(*m_busy);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, kWait);
    // The first read carries no area filter.
    QVERIFY(!screen.gateway.lastQuery()->hasQueryItem(u"entityType"_s));
    QPushButton *next = nullptr;
    for (QPushButton *button : screen.page()->panel()->pager()->findChildren<QPushButton *>()) {
        if (button->text() == u"Next"_s)
            next = button;
    }
    QVERIFY(next && next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    // askedFor searches every recorded query, because the last one received may not be the page 2
    // request.
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"page=2"_s}), kWait);

    screen.chooseArea(area);
    // Choosing an area while on page 2 must send the area's key together with page 1, and the page
    // number shown resets to 1.
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"entityType="_s + key, u"page=1"_s}), kWait);
    QCOMPARE(screen.page()->currentPage(), 1);
    if (logged) {
        QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);
        QCOMPARE(screen.table()->emptyText(), u"Nothing logged yet."_s);
    }
}

void TestActivityLogPage::exportCarriesWordsAndTheMomentAsSent()
{
    LiveCompany company;
    buyRefinedLot(company, u"Abena Asante"_s, 1'500'000);
    const QJsonObject bought = entryOf(logOnServer(company), u"gold_bought"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    // Narrows the list to the Deal area first, so the export carries that filter.
    screen.chooseArea(u"Deal"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"entityType=deal"_s}), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"saved.csv"_s);
    QString proposed;
    // Answers the next save dialog with this path and records the file name the screen proposed.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"activity-log.csv"_s);

    // The export request keeps the area, asks for up to 100000 entries and has no page item.
    QVERIFY(screen.gateway.asked([](const QUrlQuery &query) {
        return query.queryItemValue(u"entityType"_s) == u"deal"_s
               && query.queryItemValue(u"pageSize"_s) == u"100000"_s
               && !query.hasQueryItem(u"page"_s);
    }));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Three leading bytes are dropped before the header, and lines are split on CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.at(0), u"When,User,Action,Record"_s);
    const QString expected = bought.value(u"timestamp"_s).toString() + u','
                             + bought.value(u"userName"_s).toString() + u",Gold purchased,"_s;
    bool found = false;
    for (const QString &line : lines.mid(1)) {
        QVERIFY2(!line.contains(u"gold_bought"_s), qPrintable(line));
        found = found || line.startsWith(expected);
    }
    QVERIFY2(found, qPrintable(lines.join(u'\n')));
}

void TestActivityLogPage::failedExportWritesNothing()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    // Only the export's large request is refused, so ordinary list reads still pass.
    screen.gateway.refuse(kRefusal, [](const QUrlQuery &query) {
        return query.queryItemValue(u"pageSize"_s) == u"100000"_s;
    });
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(screen.client.noticeTexts().contains(u"The log could not be read."_s),
                             kWait);
    // The failed read leaves no dialog open, and the export button leaves its busy state.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_VERIFY(!screen.page()->exportButton()->isBusy());
}

void TestActivityLogPage::emptyAndFailedReads()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    QTest::keyClicks(screen.page()->panel()->searchField(), u"zzzz"_s);
    // The request is awaited first, so the empty state seen next belongs to this search.
    QTRY_VERIFY_WITH_TIMEOUT(screen.gateway.askedFor({u"search=zzzz"_s}), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);
    QCOMPARE(screen.table()->emptyText(), u"Nothing logged yet."_s);

    screen.gateway.refuse(kRefusal);
    // With every read refused, typing one more letter sends a new search that fails. The panel
    // then shows the server's message and the table holds no rows.
    QTest::keyClick(screen.page()->panel()->searchField(), Qt::Key_Y);
    ListPanel *panel = screen.page()->panel();
    QTRY_COMPARE_WITH_TIMEOUT(panel->errorText(), u"The log could not be read."_s, kWait);
    QCOMPARE(screen.table()->sourceModel()->rowCount(), 0);
}

void TestActivityLogPage::everyControlIsNamedByItsLabel()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.rows() > 0, kWait);
    // checkNames gives the names it found and a list of controls named wrongly, which must be
    // empty.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name :
         {u"Search activity"_s, u"Date range"_s, u"Recorded by"_s, u"Area"_s, u"Export"_s}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }
    QComboBox *area = screen.page()->areaFilter();
    QStringList areas;
    for (int i = 0; i < area->count(); ++i)
        areas.append(area->itemText(i));
    // The area list has 15 items, with Everything first and Day end at index 12.
    QCOMPARE(areas.size(), 15);
    QCOMPARE(areas.first(), u"Everything"_s);
    QCOMPARE(areas.at(12), u"Day end"_s);
}

// QTEST_MAIN creates a QApplication, which the screen's widgets need.
QTEST_MAIN(TestActivityLogPage)
#include "tst_activitylogpage.moc"
