/*
 * A combo box listing every role of kRoles by label, with the role code as item data, plus a
 * FormField whose hint follows the chosen role's description.
 */
#include "admin/rolechoice.h"

#include "admin/staffrules.h"
#include "core/roles.h"
#include "core/ui/formfield.h"

namespace tamrik {

RoleChoice::RoleChoice(QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("role"));
    for (Role role : kRoles)
        addItem(roleLabel(role), roleCode(role));
}

QString RoleChoice::role() const
{
    return currentData().toString();
}

void RoleChoice::setRole(const QString &code)
{
    // An unknown code makes findData return -1, which falls back to the first role instead of
    // leaving nothing chosen.
    setCurrentIndex(std::max(0, findData(code)));
}

FormField *RoleChoice::makeField(QWidget *parent)
{
    auto *field = new FormField(kRoleLabel.toString(), this, parent);
    const auto describe = [this, field] {
        field->setHint(labelOf(roleDescriptions(), role()).value_or(QString()));
    };
    connect(this, &QComboBox::currentIndexChanged, field, describe);
    describe();
    return field;
}

} // namespace tamrik

#include "moc_rolechoice.cpp"
