#pragma once

#include "admin/types.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "reports/types.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tamrik {

struct AppContext;
class ReportSection;

// "Getting started": the four first steps, a done one ticked and struck through, an open one with
// its button; hidden once all four are done. It judges the steps on the overview it is given and
// on the staff accounts and customer options it reads itself.
class GettingStarted final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GettingStarted)

public:
    explicit GettingStarted(AppContext &context, QWidget *parent = nullptr);

    void setOverview(const CompanyOverview &overview);
    // Hidden whenever all four steps are done.
    void setAllowed(bool allowed);

    int doneCount() const { return m_doneCount; }
    QString subtitle() const;
    // The steps' buttons, in order; an open step's is visible.
    const QList<QPushButton *> &stepButtons() const { return m_buttons; }
    // Whether a step shows as done.
    bool stepShownDone(int step) const;

private:
    void refresh();

    AppContext &m_context;
    Read<QList<StaffUser>> m_users;
    Read<QList<PartyOption>> m_customers;
    CompanyOverview m_overview;
    ReportSection *m_section;
    QLabel *m_subtitle;
    QList<QLabel *> m_marks;
    QList<QLabel *> m_titles;
    QList<QPushButton *> m_buttons;
    int m_doneCount = 0;
    bool m_allowed = false;
};

} // namespace tamrik
