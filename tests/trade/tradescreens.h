#pragma once

#include "core/router/routetable.h"
#include "host/hostcommanderror.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"
#include "trade/traderoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <memory>

// What the trade screen tests share: the routes with a recording link opener, and a live company
// with a Gold Board price and a customer.
namespace tamrik::test {

inline constexpr int kWait = 20000;
inline constexpr qint64 kBoardPrice = 1'500'000; // GH₵ 15,000.00

// The links the receipt handed to the host to open.
struct OpenedLinks
{
    QStringList urls;
    bool nothingOpens = false; // as on a computer without a browser
};

inline RouteTable tradeRoutes(const std::shared_ptr<OpenedLinks> &opened)
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerTradeRoutes(routes, [opened](const QString &address) {
        if (opened->nothingOpens)
            return failedHostCommand<void>(QStringLiteral("xdg-open is missing"));
        opened->urls.append(address);
        return QtFuture::makeReadyFuture();
    });
    return routes;
}

inline void setBoardPrice(LiveCompany &company, qint64 pesewas)
{
    const LiveReply reply = company.put(QStringLiteral("/settings"),
                                        {{"goldBoardPricePesewas", pesewas}},
                                        company.admin().accessToken);
    QVERIFY2(reply.status == 200 || reply.status == 204, "setting the price failed");
}

// A new customer; gives the id.
inline qint64 addCustomer(LiveCompany &company, const QString &name, const QString &phone)
{
    const LiveReply reply = company.post(QStringLiteral("/parties"),
                                         {{"name", name}, {"phone", phone}},
                                         company.admin().accessToken);
    if (reply.status != 200 && reply.status != 201)
        qFatal("adding the customer failed: %d", reply.status);
    return reply.object().value(QStringLiteral("id")).toInteger();
}

inline QJsonArray purchasesOf(LiveCompany &company)
{
    return company.get(QStringLiteral("/purchases?page=1&pageSize=50"), company.admin().accessToken)
        .object()
        .value(QStringLiteral("items"))
        .toArray();
}

} // namespace tamrik::test
