#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <exception>

namespace tamrik {

class FormField;

// Puts each per-field message of a refused write under the form field of that name, after
// renaming the server's field names to the form's (renames: server name -> form name). The error
// notice is the wrapper's business. Gives back the messages that no field of the form took.
QMap<QString, QString> showServerFields(const std::exception_ptr &error,
                                        const QHash<QString, FormField *> &fields,
                                        const QHash<QString, QString> &renames = {});

} // namespace tamrik
