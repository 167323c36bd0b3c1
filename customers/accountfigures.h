#pragma once

#include "core/tone.h"
#include "customers/types.h"

#include <QList>
#include <QString>

#include <optional>

// The figures of the customer's page: the account with its sign rules, the gold supplied, the
// money paid out and the date on record since.
namespace tamrik {

struct AccountFigure
{
    QString label;
    QString value;
    QString note;
    std::optional<Tone> tone;

    friend bool operator==(const AccountFigure &, const AccountFigure &) = default;
};

// "The company owes" (warning) above 0, "The customer owes" below 0, "Account" with "Settled" at 0;
// the value is the balance without its sign.
AccountFigure accountFigure(qint64 balancePesewas);

// The four cards in order: account, "Gold supplied", "Money paid out", "Customer since".
QList<AccountFigure> accountFigures(const CustomerAccount &account);

// The customer number, phone, location and e-mail that are present, joined by " · ".
QString customerDescription(const Customer &customer);

} // namespace tamrik
