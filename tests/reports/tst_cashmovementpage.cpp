/*
 * Tests the cash movement report screen against a live company server. Helpers in the anonymous
 * namespace put money on the books through the server's own calls: an owner transfer, or a new
 * customer paying back cash today. The CashMovement fixture then opens /cash-movement as the
 * admin, and its card() finds a stat card by its label. Each test compares what the page shows
 * with figures read back from the server or with fixed strings. One test puts a ForwardingGateway
 * between client and server so that the trend read fails while the other reads still pass through.
 */
#include "core/formats.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/ui/statcard.h"
#include "money/moneyregister.h"
#include "reports/cashmovementpage.h"
#include "reports/cashtrendchart.h"
#include "reports/cashtrendsection.h"
#include "reports/trendlegend.h"
#include "tests/reports/reportscreens.h"
#include "tests/support/forwardinggateway.h"

#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

struct CashMovement
{
    // Opens the page as the company's admin with the report routes. The gateway test passes the
    // gateway's address as baseUrl so the client's reads go through it; the other tests leave it
    // empty.
    CashMovement(LiveCompany &company, const QString &baseUrl = {})
        : client(company, company.admin(), reportRoutes(), baseUrl)
    {
        client.open(u"/cash-movement"_s);
    }

    // qobject_cast gives null when the client has no page yet or its page is of another type,
    // which is why the gateway test waits on it with QTRY before using it.
    CashMovementPage *page() const { return qobject_cast<CashMovementPage *>(client.page()); }
    // Returns the first StatCard under the page whose label matches exactly, or null when none
    // does.
    StatCard *card(const QString &label) const
    {
        for (StatCard *card : page()->findChildren<StatCard *>()) {
            if (card->label() == label)
                return card;
        }
        return nullptr;
    }

    LiveClient client;
};

// A fresh requestId is added on every call, so two calls with the same body go to the server as
// separate requests. Any status but 201 ends the whole test process through qFatal, not just the
// calling test.
void recordTransfer(LiveCompany &company, QJsonObject body)
{
    body.insert(u"requestId"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
    const LiveReply reply
        = company.post(u"/treasury/transfers"_s, body, company.admin().accessToken);
    if (reply.status != 201)
        qFatal("recording a transfer failed with status %d", reply.status);
}

// Money a customer paid back today, which the cash trend counts as received.
void customerPaysBack(LiveCompany &company, qint64 amountPesewas)
{
    // Each call adds a new customer first, with a name and phone made distinct by the server's
    // nextNumber. The phone is "024" followed by that number zero-padded to 7 digits, so 12 gives
    // 0240000012.
    const LiveReply added = company.post(
        u"/parties"_s,
        {{"name", u"Customer %1"_s.arg(company.server().nextNumber())},
         {"phone", u"024%1"_s.arg(company.server().nextNumber(), 7, 10, QChar(u'0'))}},
        company.admin().accessToken);
    QVERIFY(added.status == 201);
    // The payment is dated today and marked from_customer with method cash, which puts it into
    // today's point of the cash trend.
    const LiveReply paid
        = company.post(u"/parties/payments"_s,
                       {{"partyId", added.object().value(u"id"_s).toInteger()},
                        {"date", QDate::currentDate().toString(Qt::ISODate)},
                        {"direction", "from_customer"},
                        {"amountPesewas", amountPesewas},
                        {"method", "cash"},
                        {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                       company.admin().accessToken);
    // Both 201 and 200 count as success, and the failure message carries the status. QVERIFY
    // inside this void helper only returns from the helper.
    QVERIFY2(paid.status == 201 || paid.status == 200, qPrintable(QString::number(paid.status)));
}

// Adds inflowPesewas over every point the server's trend returns, giving the server's own total to
// check before the page is opened.
qint64 trendTotalOnServer(LiveCompany &company)
{
    qint64 total = 0;
    const QJsonArray points
        = company.get(u"/reports/cash-trend"_s, company.admin().accessToken).json.toArray();
    for (const QJsonValue &point : points)
        total += point.toObject().value(u"inflowPesewas"_s).toInteger();
    return total;
}

} // namespace

class TestCashMovementPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsShowBalancesAndReceipts();
    void registerIsReadOnlyWithTheAccountFilter();
    void failedTrendLeavesReceivedAtZero();
    void cardsStackWhenTheFiguresDoNotFit_data();
    void cardsStackWhenTheFiguresDoNotFit();
};

// Checks the figures on the cards against the server. Two payments of 35,000 and 15,000 pesewas
// make 50,000, which the received card must show as GH₵ 500.00 and which the chart's last point
// (today) must hold.
void TestCashMovementPage::cardsShowBalancesAndReceipts()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'000'000}});
    customerPaysBack(company, 35'000);
    customerPaysBack(company, 15'000);
    // The server total is checked first, so a mismatch here points at the seeding rather than at
    // the page.
    const qint64 received = trendTotalOnServer(company);
    QCOMPARE(received, 50'000);
    CashMovement screen(company);
    // The balance cards only have their figures once the balances read has been shown as content.
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->balancesState()->shown(), QueryState::Shown::Content, kWait);
    const QJsonObject balances
        = company.get(u"/treasury/balances"_s, company.admin().accessToken).object();
    // The cash card's figure is vault plus till, matching its note "Vault plus cash with staff".
    const qint64 cash
        = balances.value(u"vault"_s).toInteger() + balances.value(u"till"_s).toInteger();
    QVERIFY(cash > 0);
    QCOMPARE(screen.card(u"Cash balance"_s)->value(), formatMoney(cash));
    QCOMPARE(screen.card(u"Cash balance"_s)->note(), u"Vault plus cash with staff"_s);
    QCOMPARE(screen.card(u"Bank balance"_s)->value(),
             formatMoney(balances.value(u"bank"_s).toInteger()));
    QCOMPARE(screen.card(u"Bank balance"_s)->note(), u"Bank account"_s);
    // The received card is filled from the trend read, which can answer after the balances, so it
    // needs its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(screen.page()->receivedCard()->value(), u"GH\u20B5 500.00"_s, kWait);
    QCOMPARE(screen.page()->receivedCard()->label(), u"Received \u00B7 30 days"_s);
    QCOMPARE(screen.page()->receivedCard()->note(), u"From sale receipts"_s);
    // The chart object exists only once the trend has loaded, so the test waits for it before
    // taking the pointer.
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->cashTrend()->chart(), kWait);
    CashTrendChart *chart = screen.page()->cashTrend()->chart();
    // The trend spans 30 daily points, and today's point is the last one.
    QCOMPARE(chart->points().size(), 30);
    QCOMPARE(chart->points().constLast().inflowPesewas, 50'000);
    QCOMPARE(chart->height(), 224);
    QVERIFY(screen.client.texts().contains(u"Daily recorded receipts"_s));
    QVERIFY(screen.page()->cashTrend()->findChild<TrendLegend *>()->isVisible());
}

// One owner transfer gives exactly one register row. Null correct and undo buttons on row 0 show
// the register offers no editing, while the account filter stays present and visible.
void TestCashMovementPage::registerIsReadOnlyWithTheAccountFilter()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 400'000}});
    CashMovement screen(company);
    MoneyRegister *moneyRegister = screen.page()->moneyRegister();
    QTRY_COMPARE_WITH_TIMEOUT(moneyRegister->rows().size(), 1, kWait);
    QVERIFY(screen.client.texts().contains(u"Recorded cash activity"_s));
    QVERIFY(moneyRegister->accountFilter());
    QVERIFY(moneyRegister->accountFilter()->isVisible());
    QVERIFY(!moneyRegister->correctButton(0));
    QVERIFY(!moneyRegister->undoButton(0));
}

// Only the trend fails here, answered with a canned 500. The received card must read zero both
// before and after the error, and the balances must still load.
void TestCashMovementPage::failedTrendLeavesReceivedAtZero()
{
    LiveCompany company;
    customerPaysBack(company, 35'000);
    ForwardingGateway gateway(company.baseUrl());
    gateway.on("GET", "/reports/cash-trend", [](const CapturedRequest &) {
        return CannedAnswer(500, R"({"code":"server","message":"The trend is unavailable."})");
    });
    // These GETs are passed on to the live server unchanged, and the trend path is answered by the
    // handler above.
    for (const char *path :
         {"/auth/me", "/settings", "/treasury/balances", "/treasury/ledger", "/users"})
        gateway.forward("GET", path);
    CashMovement screen(company, gateway.baseUrl());
    QTRY_VERIFY_WITH_TIMEOUT(screen.page(), kWait);
    QCOMPARE(screen.page()->receivedCard()->value(), u"GH\u20B5 0.00"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->cashTrend()->state()->shown(), QueryState::Shown::Error, kWait);
    QVERIFY(
        screen.page()->cashTrend()->state()->errorText().contains(u"The trend is unavailable."_s));
    QCOMPARE(screen.page()->receivedCard()->value(), u"GH\u20B5 0.00"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->balancesState()->shown(), QueryState::Shown::Content, kWait);
}

// At 1280 px the cards sit side by side; at 480 px the received card must drop below the balances.
void TestCashMovementPage::cardsStackWhenTheFiguresDoNotFit_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("wide: side by side") << 1280 << false;
    QTest::newRow("narrow: one under another") << 480 << true;
}

// Large figures never push the cards past the page: the receipts card moves under the balances.
void TestCashMovementPage::cardsStackWhenTheFiguresDoNotFit()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, stacked);
    LiveCompany company;
    // 99,999,999,900 pesewas gives a long figure to lay out. The qint64 cast keeps the literal
    // from being narrowed, since it is far past the 32-bit range.
    recordTransfer(company,
                   {{"kind", "owner_injection"}, {"amountPesewas", qint64(99'999'999'900)}});
    CashMovement screen(company);
    // The window is resized before the checks, so the layout they see is the one at the test
    // width.
    screen.client.view.resize(windowWidth, 800);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->balancesState()->shown(), QueryState::Shown::Content, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.card(u"Cash balance"_s)->value().startsWith(u"GH"_s), kWait);
    StatCard *received = screen.page()->receivedCard();
    QWidget *balances = screen.page()->balancesState();
    // Stacking is judged by the received card's top lying below the balances block's top.
    QTRY_COMPARE_WITH_TIMEOUT(received->y() > balances->y(), stacked, kWait);
    // The card's top-right corner, mapped into page coordinates, must not pass the page's width at
    // either window width.
    QTRY_VERIFY_WITH_TIMEOUT(received->mapTo(screen.page(), received->rect().topRight()).x()
                                 <= screen.page()->width(),
                             kWait);
}

QTEST_MAIN(TestCashMovementPage)
#include "tst_cashmovementpage.moc"
