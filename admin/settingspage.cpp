/*
 * Reads the settings record and owns the save mutation and the logo editor for as long as the
 * screen lives. A QueryState calls build() to show a loaded record, creating new ProfileSection
 * and LogoPanel widgets that take the long-lived save mutation and editor by reference. The save's
 * handlers reach the current section through a QPointer and do nothing when none exists or it has
 * been deleted.
 */
#include "admin/settingspage.h"

#include "admin/logoeditor.h"
#include "admin/logopanel.h"
#include "admin/profilesection.h"
#include "admin/settingsform.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"

#include <QVBoxLayout>

namespace tamrik {

SettingsPage::SettingsPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("settingsPage"));
    PageLayout page(this);
    page.addHeader(kSettingsTitle.toString());

    m_settings = corereads::settings(context.cache, context.api, this);
    m_save = new Mutation<SettingsUpdate>(
        context.cache,
        context.notices,
        [&api = context.api](const SettingsUpdate &update) {
            return api.settings().update(update.toJson());
        },
        {.successText = kSettingsSavedNotice.toString(),
         // A record unchanged by the save builds no new form, so this one starts again.
         .onSuccess =
             [this](const Nothing &) {
                 // The section restarts from the cached record as it stands after the save, so its
                 // fields match the record again.
                 if (const std::optional<Settings> settings = m_settings.value();
                     m_profile && settings)
                     m_profile->restart(*settings);
             },
         .onError =
             [this](const std::exception_ptr &error) {
                 // A refused save puts its messages under the fields of the section now shown.
                 if (m_profile)
                     m_profile->showServerErrors(error);
             }},
        this);
    m_logoEditor = new LogoEditor(context, this);

    m_state = new QueryState(
        readOf(m_settings.query()),
        [this](const QJsonValue &, QWidget *parent) {
            // The QJsonValue argument is ignored; the typed record is taken from m_settings
            // instead, or an empty one.
            return build(m_settings.valueOrEmpty(), parent);
        },
        page.content());
    sizes::setMaximumWidth(m_state, Extent::Reading);
    page.addSection(m_state);
}

ProfileSection *SettingsPage::profile() const
{
    return m_profile;
}

LogoPanel *SettingsPage::logoPanel() const
{
    return m_logoPanel;
}

QWidget *SettingsPage::build(const Settings &settings, QWidget *parent)
{
    auto *sections = new QWidget(parent);
    auto *layout = new QVBoxLayout(sections);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);
    // m_profile and m_logoPanel are replaced on every build, so the accessors and the save
    // handlers always reach the newest sections.
    m_profile = new ProfileSection(settings, *m_save, sections);
    layout->addWidget(m_profile);
    m_logoPanel = new LogoPanel(context(), settings, *m_logoEditor, sections);
    layout->addWidget(m_logoPanel);
    return sections;
}

} // namespace tamrik

#include "moc_settingspage.cpp"
