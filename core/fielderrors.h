#pragma once

#include <QMap>
#include <QString>

namespace tamrik {

// A form's messages by field name, the same shape as the per-field messages of an ApiError;
// empty when every rule passes.
using FieldErrors = QMap<QString, QString>;

} // namespace tamrik
