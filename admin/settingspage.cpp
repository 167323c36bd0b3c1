#include "admin/settingspage.h"

#include "admin/logoeditor.h"
#include "admin/logopanel.h"
#include "admin/profilesection.h"
#include "admin/settingsform.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/saving/apimutation.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/ui/pageheader.h"
#include "core/ui/scrollingcontent.h"
#include "core/ui/theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace tamrik {

namespace {

constexpr int kMaxWidth = 896; // 56 rem

} // namespace

SettingsPage::SettingsPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("settingsPage"));
    QVBoxLayout *layout = scrollingContent(this);
    QWidget *content = layout->parentWidget();
    layout->setContentsMargins(Theme::px(24), Theme::px(24), Theme::px(24), Theme::px(24));
    layout->setSpacing(Theme::px(16));
    layout->addWidget(new PageHeader(kSettingsTitle.toString(), {}, content));

    m_settings = context.cache.watch(
        QJsonArray{QStringLiteral("settings")},
        [&api = context.api] { return api.settings().get(); },
        {},
        this);
    m_save = new ApiMutation(
        context.cache,
        context.notices,
        [&api = context.api](const QJsonValue &body) {
            return api.settings().update(body.toObject());
        },
        {.successText = kSettingsSavedNotice.toString(),
         // A record unchanged by the save builds no new form, so this one starts again.
         .onSuccess =
             [this](const QJsonValue &) {
                 if (m_profile && m_settings->hasData())
                     m_profile->restart(CompanySettings::fromJson(m_settings->data().toObject()));
             },
         .onError =
             [this](const std::exception_ptr &error) {
                 if (m_profile)
                     m_profile->showServerErrors(error);
             }},
        this);
    m_logoEditor = new LogoEditor(context, this);

    m_state = new QueryState(
        readOf(m_settings), [this](const QJsonValue &data) { return build(data); }, content);
    m_state->setMaximumWidth(Theme::px(kMaxWidth));
    layout->addWidget(m_state);
    layout->addStretch();
}

ProfileSection *SettingsPage::profile() const
{
    return m_profile;
}

LogoPanel *SettingsPage::logoPanel() const
{
    return m_logoPanel;
}

QWidget *SettingsPage::build(const QJsonValue &data)
{
    const CompanySettings settings = CompanySettings::fromJson(data.toObject());
    auto *sections = new QWidget;
    auto *layout = new QVBoxLayout(sections);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(16));
    m_profile = new ProfileSection(settings, *m_save, sections);
    layout->addWidget(m_profile);
    m_logoPanel = new LogoPanel(context(), settings, *m_logoEditor, sections);
    layout->addWidget(m_logoPanel);
    return sections;
}

} // namespace tamrik
