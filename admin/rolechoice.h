#pragma once

#include <QComboBox>

namespace tamrik {

class FormField;

// "Role": the five roles in their fixed order by their labels; the field under it shows the
// chosen role's description as its hint.
class RoleChoice final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoleChoice)

public:
    explicit RoleChoice(QWidget *parent = nullptr);

    // The chosen role's code.
    QString role() const;
    void setRole(const QString &code);
    // The "Role" field around this choice, its hint following the choice.
    FormField *makeField(QWidget *parent);
};

} // namespace tamrik
