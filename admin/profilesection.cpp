/*
 * Edits the business profile card (name, gold board price, idle lock time and weight unit) against
 * the settings record it was last loaded from. Each edit rebuilds a SettingsDraft from the
 * controls, validates it into the field set and refreshes the save button. That button is enabled
 * only when the draft differs from the loaded record and no save is pending. restart loads a
 * record without running the change handlers. submit validates again and then runs the shared save
 * mutation, and showServerErrors maps the server's field names back onto the form.
 */
#include "admin/profilesection.h"

#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "core/ui/unitinput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tamrik {

ProfileSection::ProfileSection(const Settings &loaded,
                               Mutation<SettingsUpdate> &save,
                               QWidget *parent)
    : QFrame(parent)
    , m_loaded(loaded)
    , m_mutation(save)
{
    setObjectName(QStringLiteral("profileSection"));
    setProperty("card", true);
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Card);
    sizes::setSpacing(layout, Space::Medium);
    auto *title = new QLabel(kBusinessProfileTitle.toString(), this);
    title->setProperty("textRole", "section");
    layout->addWidget(title);
    auto *text = new QLabel(kBusinessProfileText.toString(), this);
    text->setProperty("textRole", "muted");
    layout->addWidget(text);

    m_businessName = new QLineEdit(this);
    m_businessName->setObjectName(QStringLiteral("businessName"));
    m_price = new MoneyInput(this);
    m_price->setObjectName(QStringLiteral("goldBoardPrice"));
    m_idle = new UnitInput(kIdleUnit.toString(), this);
    m_idle->setObjectName(QStringLiteral("idle"));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("weightUnit"));
    // Each item's data holds the unit code that draft() reads and restart() looks up.
    for (const LabelOption &option : weightUnitOptions())
        m_unit->addItem(option.label, option.value);

    auto *grid = new QGridLayout;
    sizes::setSpacing(grid, Space::Large, Space::Small);
    // Registers each field in m_fields under its name, which validation results and server errors
    // use to find it; the name also forms the object name, for example "idleField".
    auto add = [this](const QString &name, const QStringView label, QWidget *control) {
        auto *field = new FormField(label.toString(), control, this);
        field->setObjectName(name + QStringLiteral("Field"));
        m_fields.add(name, field);
        return field;
    };
    // The business name spans both columns of row 0.
    grid->addWidget(
        add(QStringLiteral("businessName"), kBusinessNameLabel, m_businessName), 0, 0, 1, 2);
    grid->addWidget(
        add(QStringLiteral("goldBoardPrice"), kGoldBoardPriceLabel, m_price), 1, 0, Qt::AlignTop);
    FormField *idle = add(QStringLiteral("idle"), kIdleLabel, m_idle);
    idle->setHint(kIdleHint.toString());
    grid->addWidget(idle, 1, 1, Qt::AlignTop);
    FormField *unit = add(QStringLiteral("weightUnit"), kWeightUnitLabel, m_unit);
    unit->setHint(kWeightUnitHint.toString());
    grid->addWidget(unit, 2, 0, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_save = new QPushButton(saveSettingsLabel(false), this);
    m_save->setObjectName(QStringLiteral("saveSettings"));
    m_save->setProperty("variant", "primary");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &ProfileSection::submit);
    // The static casts need MoneyInput and UnitInput to be QLineEdits, so all three text controls
    // drive validation through textChanged.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_businessName),
                            static_cast<QLineEdit *>(m_price),
                            static_cast<QLineEdit *>(m_idle)})
        connect(edit, &QLineEdit::textChanged, this, &ProfileSection::changed);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &ProfileSection::changed);
    // The button is re-evaluated when a save starts or ends, not only on edits.
    connect(&m_mutation, &ApiMutation::pendingChanged, this, &ProfileSection::refreshButton);
    restart(loaded);
}

void ProfileSection::restart(const Settings &loaded)
{
    // Replaces the baseline that hasChanges compares against, so an unedited form reloaded from a
    // newer record has its button disabled.
    m_loaded = loaded;
    const SettingsDraft start = settingsDraftOf(loaded);
    {
        // Blocked so that filling the controls does not run changed() and validate a half-filled
        // draft.
        const QSignalBlocker blockName(m_businessName);
        const QSignalBlocker blockPrice(m_price);
        const QSignalBlocker blockIdle(m_idle);
        const QSignalBlocker blockUnit(m_unit);
        m_businessName->setText(start.businessName);
        m_price->setText(start.goldBoardPrice);
        m_idle->setText(start.idle);
        // findData returns −1 for an unknown code; std::max falls back to the first unit.
        m_unit->setCurrentIndex(std::max(0, m_unit->findData(weightUnitCode(start.weightUnit))));
    }
    // The field set is reset only after the controls are filled.
    m_fields.reset();
    // The price hint depends on the loaded record, so it is set again on each restart and after
    // the reset.
    m_fields.field(QStringLiteral("goldBoardPrice"))->setHint(goldBoardPriceHint(loaded));
    refreshButton();
}

void ProfileSection::showServerErrors(const std::exception_ptr &error)
{
    // The server's names differ for two fields: idleLockMinutes is shown on idle and
    // goldBoardPricePesewas on goldBoardPrice.
    m_fields.showServerFields(
        error,
        {{QStringLiteral("idleLockMinutes"), QStringLiteral("idle")},
         {QStringLiteral("goldBoardPricePesewas"), QStringLiteral("goldBoardPrice")}});
}

SettingsDraft ProfileSection::draft() const
{
    return {m_businessName->text(),
            m_price->text(),
            m_idle->text(),
            weightUnitOfCode(m_unit->currentData().toString())};
}

void ProfileSection::changed()
{
    m_fields.update(validate(draft()));
    refreshButton();
}

void ProfileSection::refreshButton()
{
    const bool pending = m_mutation.pending();
    m_save->setText(saveSettingsLabel(pending));
    // The button is disabled while saving and whenever the draft equals the loaded record.
    m_save->setEnabled(!pending && hasChanges(draft(), m_loaded));
}

void ProfileSection::submit()
{
    // Repeats the button's rule, so a click that arrives while the state is changing does nothing.
    if (m_mutation.pending() || !hasChanges(draft(), m_loaded))
        return;
    const SettingsDraft current = draft();
    // An invalid draft stops here, and no request is made.
    if (!m_fields.check(validate(current)))
        return;
    m_mutation.run(settingsUpdateOf(current, m_loaded));
}

} // namespace tamrik

#include "moc_profilesection.cpp"
