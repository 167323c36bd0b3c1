#pragma once

#include <QMap>
#include <QString>

namespace tamrik::server {

// The aggregator dialog's own rules on its trimmed fields, for a body the server received and
// for restored aggregators: a message per field that fails, empty when every rule passes.
QMap<QString, QString>
aggregatorRuleMessages(const QString &name, const QString &phone, const QString &email);

} // namespace tamrik::server
