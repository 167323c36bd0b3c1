/*
 * Wraps the cash trend read in a report section with a legend aside. A QueryState shows the read's
 * loading and error states and builds the chart only once the read has loaded. The chart is
 * created in the builder and tracked through a QPointer, so chart() gives null before the first
 * build and again if the chart widget is destroyed.
 */
#include "reports/cashtrendsection.h"

#include "core/appcontext.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "reports/cashtrendchart.h"
#include "reports/overviewrules.h"
#include "reports/reportreads.h"
#include "reports/reportsection.h"
#include "reports/trendlegend.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

CashTrendSection::CashTrendSection(AppContext &context, const QString &description, QWidget *parent)
    : QWidget(parent)
    , m_trend(reportreads::cashTrend(context.cache, context.api, this))
    , m_section(new ReportSection(kCashMovementTitle.toString(), description, this))
{
    setObjectName(u"cashTrendSection"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    m_section->addAside(new TrendLegend);
    m_state = new QueryState(
        readOf(m_trend.query()),
        [this](const QJsonValue &, QWidget *parent) {
            m_chart = new CashTrendChart(parent);
            // The builder reads the typed list from m_trend rather than from the JSON it is
            // passed.
            m_chart->setPoints(m_trend.valueOrEmpty());
            return m_chart.data();
        },
        m_section);
    m_section->body()->addWidget(m_state);
}

CashTrendChart *CashTrendSection::chart() const
{
    return m_chart;
}

} // namespace tamrik

#include "moc_cashtrendsection.cpp"
