#pragma once

#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/router/routetable.h"
#include "money/moneyregister.h"
#include "money/moneyroutes.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QJsonArray>
#include <QTest>
#include <QUuid>

// What the money screen tests share: the routes, money put on a live company's books through the
// server, and the register's rows as shown.
namespace tamrik::test {

// Timeout in milliseconds for the QTRY waits on live server answers.
inline constexpr int kWait = 20000;

inline RouteTable moneyRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerMoneyRoutes(routes);
    return routes;
}

// body is taken by value, so the fresh requestId added here leaves the caller's object unchanged,
// and each call counts as a new request.
inline void recordTransfer(LiveCompany &company, QJsonObject body)
{
    body.insert(QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    const LiveReply reply
        = company.post(QStringLiteral("/treasury/transfers"), body, company.admin().accessToken);
    if (reply.status != 201)
        qFatal("recording a transfer failed with status %d", reply.status);
}

inline void moveStaffMoney(LiveCompany &company,
                           const LiveAccount &person,
                           const QString &direction,
                           qint64 amount)
{
    // The person's id is read through /auth/me with their own token. The move is then recorded
    // with the administrator's token.
    const LiveReply me = company.get(QStringLiteral("/auth/me"), person.accessToken);
    const qint64 id = me.object().value(QStringLiteral("id")).toInteger();
    const LiveReply reply = company.post(QStringLiteral("/treasury/staff-money"),
                                         {{"staffId", id},
                                          {"direction", direction},
                                          {"amountPesewas", amount},
                                          {"requestId", QUuid::createUuid().toString()}},
                                         company.admin().accessToken);
    if (reply.status != 201)
        qFatal("moving staff money failed with status %d", reply.status);
}

// The ledger as the administrator reads it, newest first.
inline QJsonArray ledgerOnServer(LiveCompany &company, const QString &query = {})
{
    // query is appended after pageSize=100, so it must begin with "&". At most 100 entries come
    // back.
    return company
        .get(QStringLiteral("/treasury/ledger?pageSize=100") + query, company.admin().accessToken)
        .object()
        .value(QStringLiteral("items"))
        .toArray();
}

// The register's rows once loaded, with its row buttons placed.
inline bool registerShowsRows(const MoneyRegister *moneyRegister, int count)
{
    // Rows alone are not enough: the table must also have stopped showing placeholders, and the
    // count must match exactly.
    const DataTable *table = moneyRegister->panel()->table();
    return !table->showsPlaceholders() && moneyRegister->rows().size() == count;
}

} // namespace tamrik::test
