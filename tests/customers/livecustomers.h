#pragma once

#include "core/router/routetable.h"
#include "customers/customerroutes.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QDate>
#include <QJsonArray>
#include <QUuid>

// Customers and their money put on a live company's books the way the counter does, for the
// customer screens' tests.
namespace tamrik::test {

inline constexpr int kLiveWait = 20000;

inline RouteTable customerScreens()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerCustomerRoutes(routes);
    return routes;
}

// A new customer added by the holder of the token (the administrator unless given); gives the id.
inline qint64 addCustomer(LiveCompany &company,
                          const QString &name,
                          const QString &phone,
                          const QString &token = {})
{
    const LiveReply reply = company.post(QStringLiteral("/parties"),
                                         {{"name", name}, {"phone", phone}},
                                         token.isEmpty() ? company.admin().accessToken : token);
    if (reply.status != 201 && reply.status != 200)
        qFatal("adding a customer failed with status %d", reply.status);
    return reply.object().value(QStringLiteral("id")).toInteger();
}

// A payment recorded by the administrator, dated today; gives the payment's id.
inline qint64
recordPayment(LiveCompany &company, qint64 partyId, const QString &direction, qint64 amountPesewas)
{
    const LiveReply reply
        = company.post(QStringLiteral("/parties/payments"),
                       {{"partyId", partyId},
                        {"date", QDate::currentDate().toString(Qt::ISODate)},
                        {"direction", direction},
                        {"amountPesewas", amountPesewas},
                        {"method", "cash"},
                        {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                       company.admin().accessToken);
    if (reply.status != 201 && reply.status != 200)
        qFatal("recording a payment failed with status %d", reply.status);
    return reply.object().value(QStringLiteral("id")).toInteger();
}

// The customer as the server answers it now.
inline QJsonObject customerOnServer(LiveCompany &company, qint64 id)
{
    return company.get(QStringLiteral("/parties/%1").arg(id), company.admin().accessToken).object();
}

} // namespace tamrik::test
