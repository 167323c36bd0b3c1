/*
 * Keeps a form's named fields in screen order and puts messages under them. check switches message
 * showing on, sets every field's message from the rule errors and focuses the first failing field;
 * update re-shows only after that, and reset switches it off and clears every message.
 * showServerFields hands the same fields, keyed by name, to the shared server-message routine.
 */
#include "core/ui/formfields.h"

#include "core/ui/formfield.h"
#include "core/ui/serverfields.h"

#include <QHash>

namespace tamrik {

void FormFields::add(const QString &name, FormField *field)
{
    m_fields.append({name, field});
}

FormField *FormFields::field(const QString &name) const
{
    for (const auto &[fieldName, field] : m_fields) {
        if (fieldName == name)
            return field;
    }
    return nullptr;
}

bool FormFields::check(const FieldErrors &errors)
{
    m_checked = true;
    show(errors);
    for (const auto &[name, field] : m_fields) {
        // Fields are walked in screen order, so the topmost field in error takes the focus; an
        // error whose name matches no field still makes the result false through the last line.
        if (errors.contains(name)) {
            field->control()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return errors.isEmpty();
}

void FormFields::update(const FieldErrors &errors)
{
    if (m_checked)
        show(errors);
}

void FormFields::show(const FieldErrors &errors)
{
    // errors.value gives an empty string for a name not in the map, which clears that field's
    // message.
    for (const auto &[name, field] : m_fields)
        field->setError(errors.value(name));
}

QMap<QString, QString> FormFields::showServerFields(const std::exception_ptr &error,
                                                    const QMap<QString, QString> &renames)
{
    QHash<QString, FormField *> byName;
    for (const auto &[name, field] : m_fields)
        byName.insert(name, field);
    QHash<QString, QString> renamed;
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
        renamed.insert(it.key(), it.value());
    return tamrik::showServerFields(error, byName, renamed);
}

void FormFields::reset()
{
    m_checked = false;
    show({});
}

} // namespace tamrik
