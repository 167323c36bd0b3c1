// How long the signed-in client takes to switch to each screen once that screen's reads are in the
// cache: from the navigation to the first paint of the new page. A company server is started on a
// loopback port with a small set of books (customers, purchases, customer money); the client shows
// its screens in the frame as it does for a person. Every screen is visited once to fill the cache,
// then each is switched to from another screen several times. Only figures are printed.
//
//   bench_screen_switch [switches per screen] [screen ...]

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <cstdio>

#include "admin/adminroutes.h"
#include "core/saving/readcache.h"
#include "customers/customerroutes.h"
#include "host/browser.h"
#include "money/moneyroutes.h"
#include "reports/reportroutes.h"
#include "signin/signinroutes.h"
#include "stock/stockroutes.h"
#include "tests/support/liveserver.h"
#include "trade/traderoutes.h"

using namespace tamrik;
using tamrik::test::LiveClient;
using tamrik::test::LiveCompany;
using tamrik::test::LiveServer;

namespace {

// Every screen a signed-in administrator reaches from the sidebar; the screens of one record
// follow once the books are seeded.
const QStringList kScreens{
    QStringLiteral("/buy-gold"),      QStringLiteral("/sales"),
    QStringLiteral("/customers"),     QStringLiteral("/creditors"),
    QStringLiteral("/debtors"),       QStringLiteral("/my-money"),
    QStringLiteral("/cash-vault"),    QStringLiteral("/expenses"),
    QStringLiteral("/day-end"),       QStringLiteral("/inventory"),
    QStringLiteral("/aggregators"),   QStringLiteral("/overview"),
    QStringLiteral("/cash-movement"), QStringLiteral("/financial-report"),
    QStringLiteral("/transactions"),  QStringLiteral("/activity-log"),
    QStringLiteral("/staff"),         QStringLiteral("/backup"),
    QStringLiteral("/settings"),
};

RouteTable allRoutes()
{
    RouteTable routes;
    registerTradeRoutes(routes, openInBrowser);
    registerCustomerRoutes(routes);
    registerMoneyRoutes(routes);
    registerStockRoutes(routes);
    registerReportRoutes(routes);
    registerAdminRoutes(routes);
    registerSignInRoutes(routes);
    return routes;
}

// Fails the bench when a write of the seeded books is refused: figures over empty books say
// nothing.
QJsonObject ok(const tamrik::test::LiveReply &reply)
{
    if (reply.status < 200 || reply.status > 299)
        qFatal("seeding the books failed with %d", reply.status);
    return reply.object();
}

// Seeds the books and answers the screens of one record each: the first customer's page and
// statement, the first purchase's receipt and an aggregator's page.
QStringList seedBooks(LiveCompany &company)
{
    const QString token = company.admin().accessToken;
    QStringList recordScreens;
    ok(company.put(QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, token));
    for (int customer = 0; customer < 30; ++customer) {
        const qint64 id = ok(company.post(QStringLiteral("/parties"),
                                          {{"name", QStringLiteral("Customer %1").arg(customer)},
                                           {"phone", "0244123456"}},
                                          token))
                              .value("id")
                              .toInteger();
        if (customer == 0) {
            recordScreens << QStringLiteral("/customers/%1").arg(id)
                          << QStringLiteral("/customers/%1/statement").arg(id);
        }
        for (int purchase = 0; purchase < 3; ++purchase) {
            const QJsonObject bought = ok(
                company.post(QStringLiteral("/purchases"),
                             {{"partyId", id},
                              {"date", QDate::currentDate().toString(Qt::ISODate)},
                              {"form", "unrefined"},
                              {"weightMg", 10'000 + customer * 100 + purchase},
                              {"method", "cash"},
                              {"payNowPesewas", 0},
                              {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                             token));
            if (customer == 0 && purchase == 0)
                recordScreens
                    << QStringLiteral("/buy-gold/%1/receipt").arg(bought.value("id").toInteger());
        }
        company.addCustomerMoney(id, customer % 2 == 0 ? 50'000 : -50'000);
    }
    const qint64 aggregator
        = ok(company.post(QStringLiteral("/aggregators"), {{"name", "Aggregator 1"}}, token))
              .value("id")
              .toInteger();
    recordScreens << QStringLiteral("/aggregators/%1").arg(aggregator);
    return recordScreens;
}

struct SwitchTime
{
    double built = 0;   // ms until the navigation returned with the page in place
    double painted = 0; // ms until the page's first paint
};

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Waits for the first paint of the page on show, or gives up after the time-out.
SwitchTime switchTo(LiveClient &client, const QString &screen)
{
    QElapsedTimer elapsed;
    bool painted = false;
    struct PaintWatch final : QObject
    {
        LiveClient *client = nullptr;
        bool *painted = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && client->page()) {
                auto *widget = qobject_cast<QWidget *>(watched);
                if (widget && (widget == client->page() || client->page()->isAncestorOf(widget)))
                    *painted = true;
            }
            return false;
        }
    } watch;
    watch.client = &client;
    watch.painted = &painted;
    qApp->installEventFilter(&watch);
    elapsed.start();
    client.open(screen);
    const double built = double(elapsed.nsecsElapsed()) / 1e6;
    while (!painted && elapsed.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(elapsed.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&watch);
    if (!painted)
        qFatal("%s never painted", qPrintable(screen));
    return {built, ms};
}

// Lets the screen's reads come in and the page settle before the next switch.
void settle(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int switches = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    QStringList measured;
    for (int i = 2; i < argc; ++i)
        measured.append(QString::fromLocal8Bit(argv[i]));
    LiveServer server;
    LiveCompany company(server);
    const QStringList screens = kScreens + seedBooks(company);
    if (measured.isEmpty())
        measured = screens;
    LiveClient client(company, LiveClient::As::Admin, allRoutes(), {}, LiveClient::Window::Framed);
    client.open(QStringLiteral("/buy-gold"));
    settle(1500);
    for (const QString &screen : screens) {
        client.open(screen);
        settle(1500);
    }

    std::printf(
        "Switching screens with their reads cached: navigation to the page's first paint\n");
    const QString away = QStringLiteral("/buy-gold");
    for (const QString &screen : std::as_const(measured)) {
        QList<double> painted;
        QList<double> built;
        for (int i = 0; i < switches; ++i) {
            client.open(screen == away ? QStringLiteral("/customers") : away);
            settle(150);
            const SwitchTime time = switchTo(client, screen);
            painted.append(time.painted);
            built.append(time.built);
            settle(150);
        }
        std::printf(
            "  %-26s median %6.1f ms  (min %.1f, max %.1f; built in %.1f; %lld switches)%s\n",
            qPrintable(screen),
            median(painted),
            *std::min_element(painted.begin(), painted.end()),
            *std::max_element(painted.begin(), painted.end()),
            median(built),
            static_cast<long long>(painted.size()),
            client.screen().isEmpty() ? "" : "  [not built yet]");
    }
    return 0;
}
