#pragma once

#include "core/saving/read.h"
#include "reports/types.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tamrik {

struct AppContext;
class CashTrendChart;
class QueryState;
class ReportSection;

// The section "Cash movement": the legend at its top right and the cash trend chart below, in
// the loading and error states of its own read.
class CashTrendSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashTrendSection)

public:
    CashTrendSection(AppContext &context, const QString &description, QWidget *parent = nullptr);

    const Read<QList<TrendPoint>> &trend() const { return m_trend; }
    QueryState *state() const { return m_state; }
    // None until the trend has loaded.
    CashTrendChart *chart() const;

private:
    Read<QList<TrendPoint>> m_trend;
    ReportSection *m_section;
    QueryState *m_state;
    QPointer<CashTrendChart> m_chart;
};

} // namespace tamrik
