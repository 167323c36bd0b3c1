#pragma once

#include "server/audit/activity.h"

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

// The ledger group a movement recorded, and what it leaves in the activity log.
struct RecordedTransfer
{
    QString groupId;
    Activity activity;
};

// Records the movement as one ledger group; runs inside the write's transaction with the company
// locked (WriteRoute). Throws 404 for an aggregator or staff member outside the company and 422
// for a staff return larger than the holding.
RecordedTransfer
recordTransfer(ServerContext &context, const Caller &caller, const TransferRequest &move);

} // namespace tamrik::server
