#pragma once

#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "money/daytypes.h"

#include <QPointer>

class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class DayChoice;
class DayTextDialog;
class ListPanel;
class PagedView;
class QueryState;
struct DayLetterhead;

// The day end (/day-end): the company's day for those who see everything, with its sign-off and
// the closed days; otherwise the person's own day. Either prints as a summary with the letterhead.
class DayEndPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayEndPage)

public:
    DayEndPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    DayChoice *dayChoice() const { return m_dayChoice; }
    QueryState *summaryState() const { return m_state; }
    ListPanel *closedDaysPanel() const { return m_closedPanel; }
    DayTextDialog *closeDialog() const { return m_closeDialog; }
    DayTextDialog *reopenDialog() const { return m_reopenDialog; }

    void openClose();
    void openReopen();
    void print();
    bool printDocument(QPrinter &printer) override;

private:
    QWidget *buildCompany(const DaySummary &day, QWidget *parent);
    QWidget *buildOwn(const OwnDaySummary &day, QWidget *parent);
    QWidget *buttons(bool closable, bool blocked, QWidget *parent);
    DayLetterhead letterhead(const std::optional<DayClose> &close, const QString &title) const;
    void showDay(const QString &day);
    void watchLogo();
    void refreshClosedDays();
    void open(const QString &target);
    // The close and reopen dialogs, made once the page stands in its window.
    void makeDialogs();

    bool m_seeAll;
    bool m_canClose;
    QString m_today;
    DayChoice *m_dayChoice;
    QueryState *m_state;
    Read<DaySummary> m_summary;
    Read<OwnDaySummary> m_mine;
    Read<Settings> m_settings;
    Read<CompanyLogo> m_logo;
    QString m_logoKey;
    Read<QList<ClosedDay>> m_closedDays;
    ListPanel *m_closedPanel = nullptr;
    ColumnModel<ClosedDay> *m_closedModel = nullptr;
    PagedView *m_closedPages = nullptr;
    DayTextDialog *m_closeDialog = nullptr;
    DayTextDialog *m_reopenDialog = nullptr;
    Mutation<DayCloseRequest> *m_close = nullptr;
    Mutation<DayReopenRequest> *m_reopen = nullptr;
};

} // namespace tamrik
