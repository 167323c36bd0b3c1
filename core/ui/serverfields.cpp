/*
 * Spreads an API refusal's per-field messages over the form's fields and returns the leftover
 * messages, keyed by the server's field names.
 */
#include "core/ui/serverfields.h"

#include "core/api/apierror.h"
#include "core/ui/formfield.h"

namespace tamrik {

QMap<QString, QString> showServerFields(const std::exception_ptr &error,
                                        const QHash<QString, FormField *> &fields,
                                        const QHash<QString, QString> &renames)
{
    QMap<QString, QString> unplaced;
    // Any other kind of error places nothing and gives back an empty map.
    if (!isApiError(error))
        return unplaced;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &refusal) {
        for (auto it = refusal.fields().cbegin(); it != refusal.fields().cend(); ++it) {
            // A server name with no rename is looked up as it is.
            FormField *field = fields.value(renames.value(it.key(), it.key()));
            if (field)
                field->setError(it.value());
            else
                unplaced.insert(it.key(), it.value());
        }
    }
    return unplaced;
}

} // namespace tamrik
