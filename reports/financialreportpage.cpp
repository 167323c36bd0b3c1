/*
 * Runs the financial report page. Four cached reads feed one refresh: profit and purchase totals
 * for the chosen period, and the position and money balances as of today. The letterhead feeds it
 * too, and the refresh rewrites the period line, the profit cards and tables, and the money and
 * who-owes-whom tables. A period change repoints only the two period reads and then refreshes. The
 * profit section lives inside a QueryState and is built the first time that state asks for its
 * content. Printing gathers the same figures into a FinancialReportPaper, builds a text document
 * from it and prints it.
 */
#include "reports/financialreportpage.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/periodfields.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "core/ui/icon.h"
#include "core/ui/letterhead.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/styleproperty.h"
#include "money/moneyreads.h"
#include "reports/financialreads.h"
#include "reports/financialrows.h"
#include "reports/reporttableview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

struct ReportLink
{
    QString label;
    QString target;
};

// A function-local static, built once on first use and shared by every page.
const QList<ReportLink> &reportLinks()
{
    static const QList<ReportLink> links{{u"Creditors"_s, u"/creditors"_s},
                                         {u"Debtors"_s, u"/debtors"_s},
                                         {u"Cash movement"_s, u"/cash-movement"_s}};
    return links;
}

} // namespace

// The reads take m_period's range, so m_period must be initialised first; this holds because it is
// declared before m_profit and m_purchases in the class.
FinancialReportPage::FinancialReportPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_period(new PeriodFields(u"month"_s, this))
    , m_profit(financialreads::profit(context.cache, context.api, m_period->range(), this))
    , m_purchases(
          financialreads::purchaseTotals(context.cache, context.api, m_period->range(), this))
    , m_position(financialreads::position(context.cache, context.api, this))
    , m_balances(moneyreads::balances(context.cache, context.api, this))
    , m_letterhead(new Letterhead(context.cache, context.api, this))
{
    setObjectName(u"financialReportPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();

    PageHeader *header
        = page.addHeader(u"Financial report"_s,
                         u"Profit, gold and money for a period, ready to print or save as PDF"_s);
    auto *print = new QPushButton(icon(u"printer"_s), u"Save as PDF / Print"_s, header);
    print->setObjectName(u"printReport"_s);
    connect(print, &QPushButton::clicked, this, &FinancialReportPage::print);
    header->addAction(print);

    // The period fields were made with the page as parent and are moved under the content widget
    // here, once it exists.
    m_period->setParent(content);
    connect(m_period, &PeriodFields::rangeChanged, this, &FinancialReportPage::choosePeriod);
    page.addSection(m_period);

    page.addSection(buildPeriodLine(content));
    // The factory ignores the answer it is given and goes through holdProfitSection, so every call
    // returns the same section widget with its figures refreshed.
    m_profitState = new QueryState(
        readOf(m_profit.query()),
        [this](const QJsonValue &, QWidget *parent) { return holdProfitSection(parent); },
        content);
    page.addSection(m_profitState);

    const QString today = tamrik::today();
    // Tables start from empty inputs so their headers exist before any answer; refresh hides each
    // one until its read has a value.
    m_moneyHeld = new ReportTableView(moneyHeld({}, today), content);
    m_moneyHeld->setObjectName(u"moneyHeld"_s);
    page.addSection(m_moneyHeld);
    m_whoOwesWhom = new ReportTableView(whoOwesWhom({}, today), content);
    m_whoOwesWhom->setObjectName(u"whoOwesWhom"_s);
    page.addSection(m_whoOwesWhom);
    page.addSection(buildLinks(content));

    // A change in any of the four reads or in the letterhead triggers a full refresh; the final
    // call fills the page from whatever values the reads already hold.
    for (Query *read :
         {m_profit.query(), m_purchases.query(), m_position.query(), m_balances.query()})
        connect(read, &Query::changed, this, &FinancialReportPage::refresh);
    connect(m_letterhead, &Letterhead::changed, this, &FinancialReportPage::refresh);
    refresh();
}

QWidget *FinancialReportPage::buildPeriodLine(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Medium);
    m_periodLine = new QLabel(row);
    m_periodLine->setObjectName(u"periodLine"_s);
    m_periodLine->setTextFormat(Qt::PlainText);
    m_periodLine->setWordWrap(true);
    setStyleProperty(m_periodLine, "weight", u"semibold"_s);
    layout->addWidget(m_periodLine, 1);
    auto *units = new QLabel(periodUnits(), row);
    units->setTextFormat(Qt::PlainText);
    units->setWordWrap(true);
    units->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleProperty(units, "textRole", u"muted"_s);
    layout->addWidget(units, 1);
    return row;
}

QWidget *FinancialReportPage::buildProfitSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);
    auto *grid = new StatGrid(section);
    // The cards are built from an empty report with no purchases only to get their labels;
    // showProfit later writes values into m_cards by index, so it depends on reportCards keeping
    // the same order and count.
    for (const ReportCard &card : reportCards({}, std::nullopt, WeightUnit::Grams)) {
        auto *shown = new StatCard(card.label, card.value, card.note, grid);
        grid->addCard(shown);
        m_cards.append(shown);
    }
    layout->addWidget(grid);
    m_profitAndLoss = new ReportTableView(profitAndLoss({}), section);
    m_profitAndLoss->setObjectName(u"profitAndLoss"_s);
    layout->addWidget(m_profitAndLoss);
    m_goldMovement = new ReportTableView(
        goldMovement({}, std::nullopt, std::nullopt, WeightUnit::Grams), section);
    m_goldMovement->setObjectName(u"goldMovement"_s);
    layout->addWidget(m_goldMovement);
    return section;
}

QWidget *FinancialReportPage::buildLinks(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);
    for (const ReportLink &link : reportLinks()) {
        auto *button = new QPushButton(icon(u"chevron-right"_s), link.label, row);
        button->setProperty("variant", u"link"_s);
        button->setCursor(Qt::PointingHandCursor);
        // The arrow after the words.
        button->setLayoutDirection(Qt::RightToLeft);
        // The target is copied into the lambda, so each button keeps its own route after the loop
        // ends.
        connect(button, &QPushButton::clicked, this, [this, target = link.target] {
            this->context().router.navigate(target);
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

// Built with the first answer; later answers update it in place.
QWidget *FinancialReportPage::holdProfitSection(QWidget *parent)
{
    // The section is built only once; later calls skip straight to showProfit, which updates the
    // existing cards and tables.
    if (m_profitSection == nullptr)
        m_profitSection = buildProfitSection(parent);
    showProfit();
    return m_profitSection;
}

void FinancialReportPage::choosePeriod()
{
    const DateRange range = m_period->range();
    financialreads::showProfit(m_profit, context().api, range);
    financialreads::showPurchaseTotals(m_purchases, context().api, range);
    refresh();
}

QString FinancialReportPage::periodLineText() const
{
    return m_periodLine->text();
}

QList<ReportTableView *> FinancialReportPage::shownTables() const
{
    QList<ReportTableView *> shown;
    // The profit tables count as shown only while the QueryState shows content, whatever their own
    // visibility; the money tables go by the hidden flag that refresh sets.
    const bool profitShown = m_profitState->shown() == QueryState::Shown::Content;
    for (ReportTableView *table : {m_profitAndLoss, m_goldMovement}) {
        if (profitShown)
            shown.append(table);
    }
    for (ReportTableView *table : {m_moneyHeld, m_whoOwesWhom}) {
        if (!table->isHidden())
            shown.append(table);
    }
    return shown;
}

void FinancialReportPage::showProfit()
{
    const WeightUnit unit = context().units.weightUnit();
    // With no report loaded a default one is used; purchases may still be nullopt, which gives the
    // "From customers" note and a dash in the lots cell.
    const ProfitReport profit = m_profit.valueOrEmpty();
    const std::optional<PurchaseTotals> purchases = m_purchases.value();
    const QList<ReportCard> cards = reportCards(profit, purchases, unit);
    // Indexes m_cards by each card's position in cards, relying on reportCards returning the same
    // four cards that buildProfitSection made.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        m_cards[i]->setValue(cards[i].value);
        m_cards[i]->setNote(cards[i].note);
        m_cards[i]->setTone(cards[i].tone);
    }
    m_profitAndLoss->setRows(profitAndLoss(profit).rows);
    m_goldMovement->setRows(goldMovement(profit, purchases, m_position.value(), unit).rows);
}

void FinancialReportPage::refresh()
{
    const QString today = tamrik::today();
    m_periodLine->setText(periodLine(m_period->range(), today));
    // Before the QueryState has built the section there are no cards or tables to update.
    if (m_profitSection != nullptr)
        showProfit();

    const std::optional<FinancialPosition> position = m_position.value();
    const std::optional<MoneyBalances> balances = m_balances.value();
    // Each today-table is hidden until its read has a value, so no zero-filled table shows while
    // loading.
    m_moneyHeld->setVisible(balances.has_value());
    if (balances)
        m_moneyHeld->setRows(moneyHeld(*balances, today).rows);
    m_whoOwesWhom->setVisible(position.has_value());
    if (position)
        m_whoOwesWhom->setRows(whoOwesWhom(*position, today).rows);
}

FinancialReportPaper FinancialReportPage::paper() const
{
    const QString today = tamrik::today();
    const WeightUnit unit = context().units.weightUnit();
    // The paper starts with the letterhead, the period line and empty cards, error and tables; a
    // missing business name becomes an empty string.
    FinancialReportPaper paper{m_letterhead->businessName().value_or(QString()),
                               m_letterhead->logo(),
                               periodLine(m_period->range(), today),
                               {},
                               {},
                               {}};
    const std::optional<FinancialPosition> position = m_position.value();
    // When the profit read failed, the paper carries its error text instead of the profit cards
    // and tables. The profit figures go in only when a report has loaded and the state shows
    // content; in any other state a value held from before is not printed.
    if (m_profitState->shown() == QueryState::Shown::Error)
        paper.profitError = m_profitState->errorText();
    if (const std::optional<ProfitReport> profit = m_profit.value();
        profit && m_profitState->shown() == QueryState::Shown::Content) {
        const std::optional<PurchaseTotals> purchases = m_purchases.value();
        paper.cards = reportCards(*profit, purchases, unit);
        // The tables are added as profit and loss, gold movement, money held, then who owes whom,
        // the same order shownTables uses.
        paper.tables << profitAndLoss(*profit) << goldMovement(*profit, purchases, position, unit);
    }
    if (const std::optional<MoneyBalances> balances = m_balances.value())
        paper.tables << moneyHeld(*balances, today);
    if (position)
        paper.tables << whoOwesWhom(*position, today);
    return paper;
}

void FinancialReportPage::print()
{
    // The printer is shared with the accepted lambda so it outlives this call; the dialog deletes
    // itself once closed.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(u"printDialog"_s);
    dialog->setWindowTitle(u"Print the financial report"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The result of printDocument is dropped here, so a printer that cannot start is not reported
    // to the user.
    connect(dialog, &QDialog::accepted, this, [this, printer] { printDocument(*printer); });
    dialog->open();
}

bool FinancialReportPage::printDocument(QPrinter &printer)
{
    // The document is built fresh from paper() at print time, so it carries the figures as they
    // stand when printing is accepted.
    const std::unique_ptr<QTextDocument> document = financialDocument(paper());
    return printFinancialDocument(*document, printer);
}

} // namespace tamrik

#include "moc_financialreportpage.cpp"
