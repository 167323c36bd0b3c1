#pragma once

#include "core/roles.h"
#include "core/saving/read.h"
#include "core/types.h"

#include <QString>

class QObject;

namespace tamrik {

class ApiClient;
class Query;
class ReadCache;

// The cached reads several areas share, each under its fixed key.
namespace corereads {

// (settings), fresh for a minute.
Read<Settings> settings(ReadCache &cache, ApiClient &api, QObject *owner);
// (settings, logo, logoUpdatedAt), fresh for ever: a new logo changes the key. Not read while
// logoUpdatedAt is empty (no logo stored).
Read<CompanyLogo>
logo(ReadCache &cache, ApiClient &api, const QString &logoUpdatedAt, QObject *owner);
// (parties, options): every customer to choose from.
Read<QList<PartyOption>> partyOptions(ReadCache &cache, ApiClient &api, QObject *owner);
// (parties, unsettled[, mine]): the customers with an open account, only those the user dealt
// with unless the role sees everything; not read by a role that neither records nor reports.
Read<UnsettledPage> unsettledParties(ReadCache &cache, ApiClient &api, Role role, QObject *owner);
// (users): everyone in the company, as the "Recorded by" filters offer them.
Query *users(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace corereads

} // namespace tamrik
