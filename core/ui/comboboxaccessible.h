#pragma once

#include "core/ui/lineeditaccessible.h"

#include <QHash>

namespace tamrik {

class Combobox;

// What an assistive tool sees of a Combobox: a combo box whose text is typed as in the field,
// "Show menu" opens the list, "Press" opens or closes it, and each listed option is a child that
// "Press" chooses, as a click on it does.
class ComboboxAccessible final : public LineEditAccessible
{
public:
    explicit ComboboxAccessible(Combobox *combobox);
    ~ComboboxAccessible() override;

    using LineEditAccessible::text;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    Combobox *combobox() const;

    // One interface per listed row, kept until the field goes.
    mutable QHash<int, QAccessible::Id> m_options;
};

} // namespace tamrik
