#pragma once

#include "admin/types.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/types.h"

#include <QPointer>

namespace tamrik {

class LogoEditor;
class LogoPanel;
class ProfileSection;
class QueryState;

// The settings screen (/settings): the settings record read through a QueryState and, once
// loaded, the "Business profile" and "Company logo" sections, built again from every new record.
// The writes belong to the screen, so a rebuilt section finds them still running.
class SettingsPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPage)

public:
    SettingsPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *state() const { return m_state; }
    ProfileSection *profile() const;
    LogoPanel *logoPanel() const;
    LogoEditor *logoEditor() const { return m_logoEditor; }

private:
    QWidget *build(const Settings &settings, QWidget *parent);

    Read<Settings> m_settings;
    Mutation<SettingsUpdate> *m_save;
    LogoEditor *m_logoEditor;
    QueryState *m_state;
    QPointer<ProfileSection> m_profile;
    QPointer<LogoPanel> m_logoPanel;
};

} // namespace tamrik
