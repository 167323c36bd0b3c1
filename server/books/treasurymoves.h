#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

struct Caller;
struct ServerContext;

// A movement of company money of one of the twelve kinds, with what it names: the aggregator
// the money came from, or the staff member it goes to or comes back from.
struct TransferRequest
{
    QString kind;
    qint64 amountPesewas = 0;
    std::optional<qint64> aggregatorId;
    std::optional<qint64> staffId;
    QString note;
};

// Records the movement as one ledger group with its activity-log entry in one transaction and
// gives the group's id. Throws 404 for an aggregator or staff member outside the company and 422
// for a staff return larger than the holding.
QString recordTransfer(ServerContext &context, const Caller &caller, const TransferRequest &move);

} // namespace tamrik::server
