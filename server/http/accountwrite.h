#pragma once

#include "server/audit/activity.h"
#include "server/auth/userrecord.h"

#include <QList>

#include <functional>

namespace tamrik::server {

struct ServerContext;

// What a write to a person's own account hands back: the account that acted, and the activity
// entries it leaves in that account's company.
struct AccountWritten
{
    UserRecord account;
    QList<Activity> activities;
};

// The write pipeline for what happens before or without a signed-in caller (a new company, a
// password set with an emailed code, a confirmed address): write runs in one transaction and
// its activity entries, attributed to the account it names, are appended in that same
// transaction. Gives the account back.
UserRecord writeAccount(ServerContext &context, const std::function<AccountWritten()> &write);

} // namespace tamrik::server
