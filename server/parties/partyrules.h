#pragma once

#include "customers/types.h"

#include <QMap>
#include <QString>

namespace tamrik::server {

// The customer dialog's own rules and messages, applied again to a body the server received:
// the fields are trimmed first. Empty when every rule passes.
QMap<QString, QString> customerRuleMessages(const CustomerRequest &request);

} // namespace tamrik::server
