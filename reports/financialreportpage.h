#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "money/types.h"
#include "reports/financialdocument.h"
#include "reports/financialtypes.h"
#include "trade/types.h"

#include <QList>

class QLabel;

namespace tamrik {

class Letterhead;
class PeriodFields;
class QueryState;
class ReportTableView;
class StatCard;

// The financial report (/financial-report): for a chosen period the gold bought and delivered,
// the margin, stock adjustments, expenses and net profit, and as of today the money held and
// who owes whom; printed or saved as a PDF with the letterhead.
class FinancialReportPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinancialReportPage)

public:
    FinancialReportPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    PeriodFields *periodFields() const { return m_period; }
    QString periodLineText() const;
    QueryState *profitState() const { return m_profitState; }
    QList<StatCard *> cards() const { return m_cards; }
    // The report tables on show, in order.
    QList<ReportTableView *> shownTables() const;

    // Opens the print dialog (which can also save a PDF) for the report.
    void print();
    bool printDocument(QPrinter &printer) override;
    // The report as it stands, from the letterhead down.
    FinancialReportPaper paper() const;

private:
    QWidget *buildPeriodLine(QWidget *parent);
    QWidget *buildProfitSection(QWidget *parent);
    QWidget *buildLinks(QWidget *parent);
    QWidget *holdProfitSection(QWidget *parent);
    // The profit section's cards and tables, once it is built.
    void showProfit();
    void choosePeriod();
    void refresh();

    PeriodFields *m_period;
    Read<ProfitReport> m_profit;
    Read<PurchaseTotals> m_purchases;
    Read<FinancialPosition> m_position;
    Read<MoneyBalances> m_balances;
    Letterhead *m_letterhead;
    QLabel *m_periodLine = nullptr;
    QueryState *m_profitState = nullptr;
    QWidget *m_profitSection = nullptr;
    QList<StatCard *> m_cards;
    ReportTableView *m_profitAndLoss = nullptr;
    ReportTableView *m_goldMovement = nullptr;
    ReportTableView *m_moneyHeld = nullptr;
    ReportTableView *m_whoOwesWhom = nullptr;
};

} // namespace tamrik
