#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "money/types.h"

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached read of the transactions register.
namespace transactionreads {

// (register, {search, from, to, kind, karat, createdById, includeUndone, sortBy, order, page,
// pageSize}): one page of the company register with the totals of the filtered whole.
Read<RegisterPage>
registerPage(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves the read to another page, filter or order.
void showRegisterPage(const Read<RegisterPage> &read, ApiClient &api, const QueryParams &query);

} // namespace transactionreads

} // namespace tamrik
