#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "reports/activitylog.h"

class QComboBox;

namespace tamrik {

template<class Row>
class ColumnModel;
class ExportButton;
class ListPanel;
class RangeSelect;
class RecordedByFilter;

// The activity log (/activity-log): who did what and when, paged by the server, filtered by
// period, person and area, searchable and exported whole.
class ActivityLogPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityLogPage)

public:
    ActivityLogPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    RangeSelect *rangeSelect() const { return m_range; }
    RecordedByFilter *recordedByFilter() const { return m_recordedBy; }
    QComboBox *areaFilter() const { return m_area; }
    ExportButton *exportButton() const { return m_export; }
    int currentPage() const { return m_page; }

private:
    void filtersChanged();
    void refresh();

    ActivityFilters m_filters;
    int m_page = 1;
    ListPanel *m_panel;
    RangeSelect *m_range;
    RecordedByFilter *m_recordedBy;
    QComboBox *m_area;
    ExportButton *m_export;
    ColumnModel<ActivityEntry> *m_model;
    Read<ActivityPage> m_list;
};

} // namespace tamrik
