#pragma once

#include "core/saving/read.h"
#include "customers/types.h"
#include "money/types.h"
#include "reports/types.h"

#include <QList>
#include <QString>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the report screens, each under its fixed key.
namespace reportreads {

inline constexpr int kRecentMovements = 6;
inline constexpr int kCustomersWithBalance = 500;

// (reports, overview): the company's figures, the same read as the status bar's.
Read<CompanyOverview> overview(ReadCache &cache, ApiClient &api, QObject *owner);
// (reports, cash-trend): the server's recent run of days.
Read<QList<TrendPoint>> cashTrend(ReadCache &cache, ApiClient &api, QObject *owner);
// (register, {search, pageSize}): the newest six rows of the company register.
Read<RegisterPage>
recentMovements(ReadCache &cache, ApiClient &api, const QString &search, QObject *owner);
// Moves the recent movements to another search.
void showRecentMovements(const Read<RegisterPage> &read, ApiClient &api, const QString &search);
// (parties, {withBalanceOnly, pageSize}): the first 500 customers with an open account.
Read<CustomerPage> customersWithBalance(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace reportreads

} // namespace tamrik
