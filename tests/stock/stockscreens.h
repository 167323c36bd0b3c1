/*
 * Seeds a live company through the server's own endpoints so the stock screen tests start from
 * known records, and builds the route table those screens open through. Each seeding helper posts
 * with the company administrator's token and passes the answer through created, which turns any
 * status outside 200 to 204 into a thrown exception carrying the call's label and the server's
 * body. GoldIn must be built before buying, since its constructor sets the board price and adds
 * the customer whose id every purchase carries. The stock those purchases add is what the tests'
 * deliveries later draw down.
 */
#pragma once

#include "core/router/routetable.h"
#include "stock/stockroutes.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>

#include <stdexcept>

// What the stock screen tests share: the routes, and the records a live company needs seeded
// through the server's own calls.
namespace tamrik::test {

// Timeout in milliseconds for the QTRY_*_WITH_TIMEOUT waits, which poll until the live server's
// answers reach the screens.
inline constexpr int kWait = 20000;

inline RouteTable stockRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerStockRoutes(routes);
    return routes;
}

// The answer of a seeding call; a refusal fails the test case (Qt Test reports the exception)
// and leaves the shared server running for the next one.
inline QJsonObject created(const LiveReply &reply, const char *what)
{
    // Only 200 to 204 count as success. A 409, for example, throws with the label and the compact
    // JSON body, so the failure names the seeding step that was refused and the server's reason.
    if (reply.status < 200 || reply.status > 204) {
        throw std::runtime_error(
            QStringLiteral("%1 failed with status %2: %3")
                .arg(QString::fromUtf8(what))
                .arg(reply.status)
                .arg(
                    QString::fromUtf8(QJsonDocument(reply.object()).toJson(QJsonDocument::Compact)))
                .toStdString());
    }
    return reply.object();
}

// Gold bought on credit from a new customer: refined from its two readings, or unrefined by
// weight. Each purchase is a batch of its own.
struct GoldIn
{
    // Sets the board price before any purchase and adds one customer. A refusal at either step
    // throws from created, so a half-built GoldIn never reaches the test.
    explicit GoldIn(LiveCompany &company)
        : m_company(company)
    {
        created(company.put(QStringLiteral("/settings"),
                            {{"goldBoardPricePesewas", 1'500'000}},
                            company.admin().accessToken),
                "setting the price");
        m_partyId = created(company.post(QStringLiteral("/parties"),
                                         {{"name", "Kofi Boateng"}, {"phone", "0244123456"}},
                                         company.admin().accessToken),
                            "adding the customer")
                        .value(QStringLiteral("id"))
                        .toInteger();
    }

    // Refined gold is described by its two readings in milligrams, and unrefined gold by its
    // weight alone; for example, unrefined(10'000) is what the tests later see as 10.00 g in
    // stock.
    void refined(qint64 topMg, qint64 bottomMg)
    {
        buy({{"form", "refined"}, {"topMg", topMg}, {"bottomMg", bottomMg}});
    }
    void unrefined(qint64 weightMg) { buy({{"form", "unrefined"}, {"weightMg", weightMg}}); }

private:
    // Fills in the fields both forms share: today's date in ISO form, the cash method with nothing
    // paid now, which leaves the purchase on credit, and a new UUID as the request id on each
    // call, so two purchases in one test never share an id.
    void buy(QJsonObject body)
    {
        body.insert(QStringLiteral("partyId"), m_partyId);
        body.insert(QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate));
        body.insert(QStringLiteral("method"), QStringLiteral("cash"));
        body.insert(QStringLiteral("payNowPesewas"), 0);
        body.insert(QStringLiteral("requestId"),
                    QUuid::createUuid().toString(QUuid::WithoutBraces));
        created(m_company.post(QStringLiteral("/purchases"), body, m_company.admin().accessToken),
                "buying gold");
    }

    // Held by reference, so a GoldIn must not outlive the LiveCompany it seeds.
    LiveCompany &m_company;
    qint64 m_partyId = 0;
};

// Read straight from the answer, without the status check in created.
inline QJsonObject stockOverview(LiveCompany &company)
{
    return company.get(QStringLiteral("/stock/overview"), company.admin().accessToken).object();
}

inline qint64 addAggregator(LiveCompany &company,
                            const QString &name,
                            const QString &contact = {},
                            const QString &location = {})
{
    // Phone, email and notes go as empty strings, and contact and location default to empty. The
    // id comes from the answer, or 0 if the answer lacks one, as QJsonValue::toInteger gives.
    return created(company.post(QStringLiteral("/aggregators"),
                                {{"name", name},
                                 {"contactPerson", contact},
                                 {"phone", ""},
                                 {"email", ""},
                                 {"location", location},
                                 {"notes", ""}},
                                company.admin().accessToken),
                   "adding the aggregator")
        .value(QStringLiteral("id"))
        .toInteger();
}

// Money the aggregator sent into the vault, which puts it in credit.
inline void fundAggregator(LiveCompany &company, qint64 aggregatorId, qint64 pesewas)
{
    // Recorded as an aggregator_funding treasury transfer; for example, 600'000 pesewas shows on
    // the aggregator page as GH₵ 6,000.00 received.
    created(company.post(QStringLiteral("/treasury/transfers"),
                         {{"kind", "aggregator_funding"},
                          {"amountPesewas", pesewas},
                          {"aggregatorId", aggregatorId},
                          {"note", "Advance"},
                          {"requestId", QUuid::createUuid().toString()}},
                         company.admin().accessToken),
            "recording the aggregator's money");
}

inline qint64 deliver(LiveCompany &company, qint64 aggregatorId, qint64 weightMg, qint64 pesewas)
{
    // Takes weightMg out of stock for the aggregator at the given total price, dated today. The
    // returned id is what the voiding test targets.
    return created(company.post(QStringLiteral("/deliveries"),
                                {{"aggregatorId", aggregatorId},
                                 {"date", QDate::currentDate().toString(Qt::ISODate)},
                                 {"weightMg", weightMg},
                                 {"totalPesewas", pesewas},
                                 {"requestId", QUuid::createUuid().toString()}},
                                company.admin().accessToken),
                   "delivering gold")
        .value(QStringLiteral("id"))
        .toInteger();
}

} // namespace tamrik::test
