/*
 * Drives the overview screen end to end against a live test company. Each test seeds data through
 * the company's HTTP API or SQL, opens the overview route as the admin, and waits with QTRY macros
 * for the asynchronous loads to settle before it checks the widgets. The Overview helper owns the
 * client and reports when the main overview query has shown content. Other sections, such as the
 * backup warning, load on their own reads and need their own waits. Clicks go through QTest so
 * that routing and dialogs happen as they would for a person, and a forwarding gateway lets one
 * test fail a single route while passing the rest through.
 */
#include "core/formats.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/ui/statcard.h"
#include "customers/moneydialog.h"
#include "reports/aggregatorsection.h"
#include "reports/backupwarning.h"
#include "reports/cashtrendchart.h"
#include "reports/cashtrendsection.h"
#include "reports/gettingstarted.h"
#include "reports/inventorysummary.h"
#include "reports/needsattention.h"
#include "reports/overviewcards.h"
#include "reports/overviewpage.h"
#include "reports/overviewtasks.h"
#include "reports/recentmovements.h"
#include "reports/taskbutton.h"
#include "tests/reports/reportscreens.h"
#include "tests/support/forwardinggateway.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the overview route for the company's admin as soon as it is built, so a test must seed its
// data before constructing it. A non-empty baseUrl points the client elsewhere, as the gateway
// test does.
struct Overview
{
    Overview(LiveCompany &company, const QString &baseUrl = {})
        : client(company, company.admin(), reportRoutes(), baseUrl)
    {
        client.open(u"/overview"_s);
    }

    // Null until the router has put an OverviewPage in place, so callers check it before use.
    OverviewPage *page() const { return qobject_cast<OverviewPage *>(client.page()); }
    bool loaded() const
    {
        // True only once the page exists and the main overview query shows content; a loading or
        // error state keeps it false.
        return page() && page()->overviewState()->shown() == QueryState::Shown::Content;
    }

    LiveClient client;
};

// Stamps each transfer with a new UUID as its request id, so repeated calls carry distinct ids.
// Any status other than 201 calls qFatal, which ends the whole test run and not just the current
// test.
void recordTransfer(LiveCompany &company, QJsonObject body)
{
    body.insert(u"requestId"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
    const LiveReply reply
        = company.post(u"/treasury/transfers"_s, body, company.admin().accessToken);
    if (reply.status != 201)
        qFatal("recording a transfer failed with status %d", reply.status);
}

// The phone number is 024 followed by the server's next number, padded with zeros to seven digits;
// for example, 42 gives 0240000042. The function returns the new party's id from the reply.
qint64 addCustomer(LiveCompany &company, const QString &name)
{
    const LiveReply reply = company.post(
        u"/parties"_s,
        {{"name", name},
         {"phone", u"024%1"_s.arg(company.server().nextNumber(), 7, 10, QChar(u'0'))}},
        company.admin().accessToken);
    if (reply.status != 201)
        qFatal("adding a customer failed with status %d", reply.status);
    return reply.object().value(u"id"_s).toInteger();
}

// A nightly server copy of the company that ran the given time ago.
void nightlyBackupAgo(LiveCompany &company, qint64 ageMs)
{
    // Picks the admin's company by matching the identifier against either the email or the
    // username, and sets started_at to now minus the age in milliseconds.
    company.execSql(u"INSERT INTO backup_copies (company_id, started_at, kind, reason, status) "
                    "SELECT company_id, ?, 'cloud', 'nightly', 'success' FROM users WHERE "
                    "email = ? OR username = ?"_s,
                    {QDateTime::currentMSecsSinceEpoch() - ageMs,
                     company.admin().identifier,
                     company.admin().identifier});
}

// Any visible MoneyDialog among the application's widgets counts, whatever its parent.
bool moneyDialogOpen()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::ranges::any_of(widgets, [](QWidget *widget) {
        return qobject_cast<MoneyDialog *>(widget) && widget->isVisible();
    });
}

// 3,600,000 ms.
constexpr qint64 kHourMs = 60 * 60 * 1000;

// Returns the accessible names in the order the list shows its buttons.
QStringList itemNames(const NeedsAttention *attention)
{
    QStringList names;
    for (const QPushButton *item : attention->items())
        names.append(item->accessibleName());
    return names;
}

} // namespace

class TestOverviewPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshCompanyHasEveryStepOpen();
    void moneyInTheVaultIsOneStepDone();
    void backupWarningFromThirtySixHours_data();
    void backupWarningFromThirtySixHours();
    void saveCopyNowRunsAServerBackup();
    void needsAttentionListsTheFourLargest();
    void cardsShowTheOverview();
    void recentMovementsSearchAndOpen();
    void failedOverviewHidesEverythingBelowTheTasks();
    void taskButtonsOpenTheirScreens();
};

void TestOverviewPage::freshCompanyHasEveryStepOpen()
{
    LiveCompany company;
    Overview overview(company);
    // Loading is awaited first and the panel's visibility separately, because the panel shows only
    // after the overview content does.
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    GettingStarted *start = overview.page()->gettingStarted();
    QTRY_VERIFY_WITH_TIMEOUT(start->isVisible(), kWait);
    QCOMPARE(start->subtitle(),
             u"Nothing has been recorded yet. These steps get the business running."_s);
    QCOMPARE(start->doneCount(), 0);
    QStringList buttons;
    // In a fresh company all four steps are open, and each shows its button.
    for (int step = 0; step < 4; ++step) {
        QVERIFY(!start->stepShownDone(step));
        QVERIFY(start->stepButtons().at(step)->isVisible());
        buttons.append(start->stepButtons().at(step)->text());
    }
    QCOMPARE(buttons,
             (QStringList{
                 u"Open cash vault"_s, u"Add staff"_s, u"Open customers"_s, u"Open buy gold"_s}));
    // With nothing owed, the settled text stands in for the list and the count reads 0 items.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page()->needsAttention()->settledText()->isVisible(), kWait);
    QCOMPARE(overview.page()->needsAttention()->countText(), u"0 items"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        overview.page()->recentMovements()->panel()->table()->showsEmptyState(), kWait);
    QCOMPARE(overview.page()->recentMovements()->panel()->table()->emptyText(),
             u"Nothing has moved yet."_s);
    // A company that never had a nightly copy is warned.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page()->backupWarning()->isVisible(), kWait);
    QVERIFY(overview.page()->backupWarning()->text().contains(u"has not run yet."_s));
}

void TestOverviewPage::moneyInTheVaultIsOneStepDone()
{
    LiveCompany company;
    // An owner injection of 500,000 pesewas into the treasury is what marks the first step as
    // done.
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 500'000}});
    Overview overview(company);
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    GettingStarted *start = overview.page()->gettingStarted();
    QTRY_COMPARE_WITH_TIMEOUT(
        start->subtitle(), u"1 of 4 done. Finish the rest to get going."_s, kWait);
    // A step that is done hides its button, while the other three keep theirs.
    QVERIFY(start->stepShownDone(0));
    QVERIFY(!start->stepButtons().at(0)->isVisible());
    for (int step = 1; step < 4; ++step) {
        QVERIFY(!start->stepShownDone(step));
        QVERIFY(start->stepButtons().at(step)->isVisible());
    }
    // A person clicks the button once it is laid out, not while it is still without height.
    QTRY_VERIFY_WITH_TIMEOUT(!start->stepButtons().at(2)->rect().isEmpty(), kWait);
    QTest::mouseClick(start->stepButtons().at(2), Qt::LeftButton);
    // The third step's button leads to the customers screen.
    QTRY_COMPARE_WITH_TIMEOUT(overview.client.screen(), u"Customers"_s, kWait);
}

void TestOverviewPage::backupWarningFromThirtySixHours_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("warned");
    // A copy 35 hours old stays quiet and one 36 hours old warns, so the boundary falls at 36
    // hours inclusive.
    QTest::addRow("35 hours old") << 35 * kHourMs << false;
    QTest::addRow("36 hours old") << 36 * kHourMs << true;
}

void TestOverviewPage::backupWarningFromThirtySixHours()
{
    QFETCH(qint64, ageMs);
    QFETCH(bool, warned);
    LiveCompany company;
    nightlyBackupAgo(company, ageMs);
    Overview overview(company);
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    // The cards come from the same moment of loading; the warning waits for its own read.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page()->needsAttention()->isVisible(), kWait);
    BackupWarning *warning = overview.page()->backupWarning();
    // isDue and visibility follow the row, yet the text is set in both cases, so even a hidden
    // warning carries its since message.
    QTRY_COMPARE_WITH_TIMEOUT(warning->isDue(), warned, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!warning->text().isEmpty(), kWait);
    QCOMPARE(warning->isVisible(), warned);
    QVERIFY(warning->text().startsWith(u"The automatic nightly backup has not run since "_s));
}

void TestOverviewPage::saveCopyNowRunsAServerBackup()
{
    LiveCompany company;
    Overview overview(company);
    // A fresh company has no nightly copy, so the warning shows along with its save button.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page() && overview.page()->backupWarning()->isVisible(),
                             kWait);
    QPushButton *save = overview.page()->backupWarning()->saveButton();
    QCOMPARE(save->text(), u"Save a copy now"_s);
    // The click asks the server for a copy. Once the notice confirms it, the status read straight
    // from the server lists exactly one entry in its history.
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(overview.client.noticeTexts().contains(u"Copy saved on the server"_s),
                             kWait);
    const QJsonObject status
        = company.get(u"/backups/status"_s, company.admin().accessToken).object();
    QCOMPARE(status.value(u"history"_s).toArray().size(), 1);
    // The test waits for the label to return to its idle text before it uses the second button.
    QTRY_COMPARE_WITH_TIMEOUT(save->text(), u"Save a copy now"_s, kWait);
    // The other button in the warning moves the client to the backup screen.
    QTest::mouseClick(overview.page()->backupWarning()->backupPageButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(overview.client.screen(), u"Backup"_s, kWait);
}

void TestOverviewPage::needsAttentionListsTheFourLargest()
{
    LiveCompany company;
    // Five customers are each owed money, listed in no particular order of amount.
    const QList<std::pair<QString, qint64>> owed{{u"Ama Mensah"_s, 50'000},
                                                 {u"Kojo Asare"_s, 10'000},
                                                 {u"Efua Owusu"_s, 90'000},
                                                 {u"Yaw Darko"_s, 30'000},
                                                 {u"Akua Boateng"_s, 70'000}};
    QMap<QString, qint64> ids;
    for (const auto &[name, amount] : owed) {
        ids[name] = addCustomer(company, name);
        company.addCustomerMoney(ids[name], amount);
    }
    // Owes the company: never listed.
    company.addCustomerMoney(addCustomer(company, u"Kwame Nkansah"_s), -120'000);
    Overview overview(company);
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    NeedsAttention *attention = overview.page()->needsAttention();
    // The count reports all five, but only the four largest are listed, largest first. The
    // customer owed 10,000 pesewas is left out, and 90,000 shows as GH₵ 900.00.
    QTRY_COMPARE_WITH_TIMEOUT(attention->countText(), u"5 items"_s, kWait);
    QCOMPARE(itemNames(attention),
             (QStringList{u"Efua Owusu \u00B7 GH\u20B5 900.00"_s,
                          u"Akua Boateng \u00B7 GH\u20B5 700.00"_s,
                          u"Ama Mensah \u00B7 GH\u20B5 500.00"_s,
                          u"Yaw Darko \u00B7 GH\u20B5 300.00"_s}));
    QVERIFY(!attention->settledText()->isVisible());
    // Clicking the first item opens that customer's screen at /customers/<id>.
    QTest::mouseClick(attention->items().at(0), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(overview.client.screen(), u"Customer"_s, kWait);
    QCOMPARE(overview.client.router.location().path(),
             u"/customers/%1"_s.arg(ids.value(u"Efua Owusu"_s)));
}

void TestOverviewPage::cardsShowTheOverview()
{
    LiveCompany company;
    // The injection of 1,250,000 plus the two customer amounts as signed, 40,000 and −15,000,
    // gives the 1,275,000 pesewas that the cash card shows as 12,750.00.
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'250'000}});
    const qint64 owedTo = addCustomer(company, u"Ama Mensah"_s);
    company.addCustomerMoney(owedTo, 40'000);
    company.addCustomerMoney(addCustomer(company, u"Kojo Asare"_s), -15'000);
    Overview overview(company);
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    OverviewCards *cards = overview.page()->cards();
    QTRY_COMPARE_WITH_TIMEOUT(
        cards->card(u"Cash, bank and MoMo"_s)->value(), u"GH\u20B5 12,750.00"_s, kWait);
    QCOMPARE(cards->card(u"Cash, bank and MoMo"_s)->note(), u"All the money the company holds"_s);
    // Only the positive balance counts toward owed to customers: 40,000 pesewas shows as 400.00,
    // and the note counts one account each way.
    QCOMPARE(cards->card(u"Owed to customers"_s)->value(), u"GH\u20B5 400.00"_s);
    QCOMPARE(cards->card(u"Owed to customers"_s)->note(),
             u"1 with gold not yet paid for \u00B7 1 owing us"_s);
    // No gold moves in this test, so both gold cards read zero and the aggregator section shows
    // its nobody notes.
    QCOMPARE(cards->card(u"Gold delivered today"_s)->value(), u"GH\u20B5 0.00"_s);
    QCOMPARE(cards->card(u"Gold in stock"_s)->value(), formatWeight(0));
    AggregatorSection *aggregators = overview.page()->aggregatorSection();
    QVERIFY(aggregators->isVisible());
    QCOMPARE(aggregators->owedText(), u"GH\u20B5 0.00"_s);
    QCOMPARE(aggregators->owedNote(), u"Nobody is paid up in advance"_s);
    QCOMPARE(aggregators->dueNote(), u"Nobody has taken gold unpaid"_s);
    // With no stock, the inventory holds only its total line.
    const QList<InventoryLine> lines = overview.page()->inventory()->lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constLast().label, u"Total"_s);
    QVERIFY(lines.constLast().total);
    // The chart is built after the cards and is awaited on its own; once present, it holds 30
    // points.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page()->cashTrend()->chart(), kWait);
    QCOMPARE(overview.page()->cashTrend()->chart()->points().size(), 30);
}

void TestOverviewPage::recentMovementsSearchAndOpen()
{
    LiveCompany company;
    const qint64 ama = addCustomer(company, u"Ama Mensah"_s);
    const qint64 kojo = addCustomer(company, u"Kojo Asare"_s);
    for (const qint64 id : {ama, kojo}) {
        // Two cash payments to customers, dated today, give two movements; a 200 reply is accepted
        // as well as 201.
        const LiveReply reply
            = company.post(u"/parties/payments"_s,
                           {{"partyId", id},
                            {"date", QDate::currentDate().toString(Qt::ISODate)},
                            {"direction", "to_customer"},
                            {"amountPesewas", 20'000},
                            {"method", "cash"},
                            {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                           company.admin().accessToken);
        QVERIFY2(reply.status == 201 || reply.status == 200,
                 qPrintable(QString::number(reply.status)));
    }
    Overview overview(company);
    QTRY_VERIFY_WITH_TIMEOUT(overview.loaded(), kWait);
    RecentMovements *recent = overview.page()->recentMovements();
    QTRY_COMPARE_WITH_TIMEOUT(recent->rows().size(), 2, kWait);
    QCOMPARE(recent->panel()->searchField()->placeholderText(), u"Search movements"_s);
    // Typing into the search field narrows the list to the single movement whose counterparty
    // matches.
    QTest::keyClicks(recent->panel()->searchField(), u"Kojo"_s);
    QTRY_VERIFY_WITH_TIMEOUT(recent->rows().size() == 1
                                 && recent->rows().constFirst().counterparty == u"Kojo Asare"_s,
                             kWait);
    DataTable *table = recent->panel()->table();
    // The click waits until the placeholder rows are gone, so the rect it uses belongs to the real
    // first row.
    QTRY_VERIFY_WITH_TIMEOUT(!table->showsPlaceholders(), kWait);
    const QRect firstRow = table->visualRect(table->model()->index(0, 0));
    // Clicking the row's centre on the viewport opens that customer's screen.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, firstRow.center());
    QTRY_COMPARE_WITH_TIMEOUT(
        overview.client.router.location().path(), u"/customers/%1"_s.arg(kojo), kWait);
}

void TestOverviewPage::failedOverviewHidesEverythingBelowTheTasks()
{
    LiveCompany company;
    // The gateway stands between the client and the company's server, so answers can be replaced
    // one route at a time.
    ForwardingGateway gateway(company.baseUrl());
    // Only the overview report is answered, with a 500 status and an error body.
    gateway.on("GET", "/reports/overview", [](const CapturedRequest &) {
        return CannedAnswer(500, R"({"code":"server","message":"The overview is unavailable."})");
    });
    // These reads are passed through unchanged to the company's server, so of these routes only
    // the overview fails.
    for (const char *path : {"/auth/me",
                             "/settings",
                             "/backups/status",
                             "/users",
                             "/parties/options",
                             "/parties",
                             "/stock/overview",
                             "/reports/cash-trend",
                             "/register"})
        gateway.forward("GET", path);
    Overview overview(company, gateway.baseUrl());
    QTRY_COMPARE_WITH_TIMEOUT(
        overview.page()->overviewState()->shown(), QueryState::Shown::Error, kWait);
    // The tasks stay visible while the backup warning and each listed section below them are
    // hidden.
    QVERIFY(overview.page()->tasks()->isVisible());
    for (QWidget *section : QList<QWidget *>{overview.page()->backupWarning(),
                                             overview.page()->gettingStarted(),
                                             overview.page()->cashTrend(),
                                             overview.page()->recentMovements(),
                                             overview.page()->needsAttention()})
        QVERIFY2(!section->isVisible(), qPrintable(section->objectName()));
    // The server's message reaches the error text, and a visible tryAgain button is offered.
    QVERIFY(
        overview.page()->overviewState()->errorText().contains(u"The overview is unavailable."_s));
    QPushButton *retry = overview.page()->overviewState()->findChild<QPushButton *>(u"tryAgain"_s);
    QVERIFY(retry && retry->isVisible());
}

void TestOverviewPage::taskButtonsOpenTheirScreens()
{
    LiveCompany company;
    Overview overview(company);
    // Only the page is awaited, so the task buttons are checked without waiting for the overview
    // to load.
    QTRY_VERIFY_WITH_TIMEOUT(overview.page(), kWait);
    const QList<TaskButton *> &buttons = overview.page()->tasks()->buttons();
    QStringList titles;
    for (const TaskButton *button : buttons) {
        titles.append(button->title());
        // Each button's accessible name matches its title.
        QCOMPARE(button->accessibleName(), button->title());
    }
    QCOMPARE(
        titles,
        (QStringList{u"Buy gold"_s, u"Customer money"_s, u"Money received"_s, u"New customer"_s}));
    QCOMPARE(buttons.at(0)->subtitle(), u"Weigh it, price it, pay for it"_s);
    // The second button opens the money dialog, and the fourth navigates to the customers list
    // with new=1 in the query.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(moneyDialogOpen(), kWait);
    QTest::mouseClick(buttons.at(3), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        overview.client.router.location().toString(), u"/customers?new=1"_s, kWait);
}

// QTEST_MAIN creates the QApplication that the widgets and QApplication::allWidgets need.
QTEST_MAIN(TestOverviewPage)
#include "tst_overviewpage.moc"
