#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <utility>

namespace tamrik {

class FormField;

// Messages of a form's own rules, by field name; empty when every rule holds.
using FieldErrors = QMap<QString, QString>;

// The named fields of one form, in the order they stand on screen: shows the messages of the
// form's rules and of a refused write under the fields they name.
class FormFields
{
public:
    void add(const QString &name, FormField *field);
    FormField *field(const QString &name) const;

    // Before sending: shows every failing rule's message under its field, clears the others and
    // moves the focus to the first field in error. True when nothing failed.
    bool check(const FieldErrors &errors);
    // After a field changed: once the form has been checked, the messages follow the rules again
    // without moving the focus.
    void update(const FieldErrors &errors);
    // After a refusal: each server message under the field of that name (renames: server name ->
    // form name). Gives back the messages that no field took.
    QMap<QString, QString> showServerFields(const std::exception_ptr &error,
                                            const QMap<QString, QString> &renames = {});
    // Clears every message and forgets the check (a form that was cleared or closed).
    void reset();

private:
    void show(const FieldErrors &errors);

    QList<std::pair<QString, FormField *>> m_fields;
    bool m_checked = false;
};

} // namespace tamrik
