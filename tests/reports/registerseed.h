#pragma once

#include "core/formats.h"
#include "tests/support/liveserver.h"

#include <QDate>
#include <QJsonObject>
#include <QUuid>

// Records put on a live company's books through the server, for the registers to show.
namespace tamrik::test {

inline QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// An expense paid from the vault in cash; gives it as the server answered.
inline QJsonObject addExpense(LiveCompany &company, const QString &description, qint64 pesewas)
{
    const LiveReply reply = company.post(QStringLiteral("/expenses"),
                                         {{"date", today()},
                                          {"category", "rent"},
                                          {"description", description},
                                          {"amountPesewas", pesewas},
                                          {"method", "cash"},
                                          {"requestId", newRequestId()}},
                                         company.admin().accessToken);
    if (reply.status != 201)
        qFatal("recording an expense failed with status %d", reply.status);
    return reply.object();
}

// A refined lot bought for cash from a new customer at the given Gold Board price; gives the
// purchase as the server answered it.
inline QJsonObject
buyRefinedLot(LiveCompany &company, const QString &customer, qint64 boardPricePesewas)
{
    const QString token = company.admin().accessToken;
    const LiveReply price = company.put(
        QStringLiteral("/settings"), {{"goldBoardPricePesewas", boardPricePesewas}}, token);
    if (price.status != 200 && price.status != 204)
        qFatal("setting the price failed with status %d", price.status);
    const LiveReply party = company.post(
        QStringLiteral("/parties"),
        {{"name", customer},
         {"phone", QStringLiteral("024%1").arg(company.server().nextNumber(), 7, 10, QChar(u'0'))}},
        token);
    if (party.status != 200 && party.status != 201)
        qFatal("adding the customer failed with status %d", party.status);
    const LiveReply lot
        = company.post(QStringLiteral("/purchases"),
                       {{"partyId", party.object().value(QStringLiteral("id")).toInteger()},
                        {"date", QDate::currentDate().toString(Qt::ISODate)},
                        {"form", "refined"},
                        {"topMg", 25400},
                        {"bottomMg", 1400},
                        {"method", "cash"},
                        {"payNowPesewas", 0},
                        {"requestId", newRequestId()}},
                       token);
    if (lot.status != 200 && lot.status != 201)
        qFatal("recording the purchase failed with status %d", lot.status);
    return lot.object();
}

} // namespace tamrik::test
