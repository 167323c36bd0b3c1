#pragma once

#include "money/types.h"

#include <QList>
#include <QString>

#include <optional>

// The company register's vocabulary and its one navigation rule, shared by the screens that show
// it in full or compact.
namespace tamrik {

struct RegisterKind
{
    QString code;
    QString label;
    QString icon; // a name of core/ui/icons

    friend bool operator==(const RegisterKind &, const RegisterKind &) = default;
};

// The six kinds in the order offered.
const QList<RegisterKind> &registerKinds();
// None for a kind the list does not know.
std::optional<RegisterKind> registerKind(const QString &code);

// Where a row leads: the purchase's receipt, else the customer's account, else the aggregator's
// account; none when the row has none of them.
std::optional<QString> registerLinkTarget(const RegisterRow &row);

// Whether the row's money column is in the success colour: money in, neither voided nor an undo.
bool registerMoneyInToned(const RegisterRow &row);

} // namespace tamrik
