#pragma once

#include "server/http/apiresponse.h"

#include <QJsonObject>
#include <QString>

#include <functional>

namespace tamrik::server {

class Clock;
class Database;
struct Caller;

// Makes a write with a requestId record at most once per company and requestId. The first
// request runs record() and keeps its answer; a repeat with the same body answers that kept
// answer without running it again; a repeat with a different body is refused with 409. The claim
// is a row under a primary key, taken before record() runs and in the same transaction, so two
// concurrent repeats cannot both record, and a refused or failed write leaves no claim behind.
// A write the client always identifies requires a requestId; an optional one lets a body without
// it just record. action names the write ("purchase", "expense", …) so
// one id sent to two different writes counts as a different body.
enum class RequestIdRule { Required, Optional };

class Idempotency
{
public:
    Idempotency(Database &db, const Clock &clock);

    // Call it first in the write, outside any transaction of the handler's own: it opens the one
    // transaction that record() joins and takes the company's lock (Database::lockCompany)
    // before anything else, so record() runs with it held. A requestId that is not text, or a
    // required one that is missing, is refused as a field error.
    ApiResponse once(const Caller &caller,
                     const QString &action,
                     const QJsonObject &body,
                     RequestIdRule rule,
                     const std::function<ApiResponse()> &record);

private:
    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik::server
