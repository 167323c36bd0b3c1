#pragma once

#include "admin/settingsform.h"
#include "admin/types.h"
#include "core/saving/mutation.h"
#include "core/types.h"
#include "core/ui/formfields.h"

#include <QFrame>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tamrik {

class FormField;
class MoneyInput;
class UnitInput;

// The "Business profile" section: the form started from the loaded settings record, "Save
// settings" enabled only while a field differs from it, and the save through the screen's write.
class ProfileSection final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileSection)

public:
    ProfileSection(const Settings &loaded,
                   Mutation<SettingsUpdate> &save,
                   QWidget *parent = nullptr);

    // Starts the form again from a record.
    void restart(const Settings &loaded);
    // The messages of a refused save under their fields.
    void showServerErrors(const std::exception_ptr &error);

    QPushButton *saveButton() const { return m_save; }
    FormField *field(const QString &name) const { return m_fields.field(name); }

private:
    SettingsDraft draft() const;
    void changed();
    void refreshButton();
    void submit();

    Settings m_loaded;
    Mutation<SettingsUpdate> &m_mutation;
    FormFields m_fields;
    QLineEdit *m_businessName;
    MoneyInput *m_price;
    UnitInput *m_idle;
    QComboBox *m_unit;
    QPushButton *m_save;
};

} // namespace tamrik
