/*
 * The day-end page. A DayChoice picks the date, and a QueryState shows the day's summary read,
 * rebuilding its view with buildCompany or buildOwn each time data arrives. Users with SeeAll read
 * the company summary; everyone else reads their own. Users who may close days can close and
 * reopen them through DayTextDialogs that are created on first use and run mutations. Anyone can
 * print the summary through daydocument. SeeAll users also get a paged list of closed days, whose
 * links pick that day. The logo read is replaced whenever the settings' logoUpdatedAt changes, so
 * printed letterheads use the current logo.
 */
#include "money/dayendpage.h"

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/corereads.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pagedview.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/icon.h"
#include "core/ui/letterhead.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statgrid.h"
#include "core/ui/styleproperty.h"
#include "money/daychoice.h"
#include "money/daydocument.h"
#include "money/dayreads.h"
#include "money/daysections.h"
#include "money/daytextdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Prefix of the links in the closed-days table; the link handler strips it to get the date back.
const QString kDayScheme = u"day:"_s;

QString signedInName(const AppContext &context)
{
    const AuthProvider::User &user = context.authProvider.user();
    // Empty when nobody is signed in.
    return user ? user->value(u"fullName"_s).toString() : QString();
}

QList<Column<ClosedDay>> closedDayColumns()
{
    return {
        {u"day"_s,
         u"Day"_s,
         [](const ClosedDay &day) {
             // Links to the day by its date, not by any other id.
             return QVariant::fromValue(TableLink{kDayScheme + day.date, formatDate(day.date)});
         }},
        {.key = u"goldIn"_s,
         .header = u"Gold purchased"_s,
         .cell = [](const ClosedDay &day) { return QVariant(formatWeight(day.goldInMg)); },
         .right = true},
        {.key = u"goldOut"_s,
         .header = u"Gold delivered"_s,
         .cell = [](const ClosedDay &day) { return QVariant(formatWeight(day.goldOutMg)); },
         .right = true},
        {.key = u"moneyOut"_s,
         .header = u"Money out (GH\u20B5)"_s,
         .cell = [](const ClosedDay &day) { return QVariant(formatAmount(day.moneyOutPesewas)); },
         .right = true},
        {.key = u"moneyIn"_s,
         .header = u"Money in (GH\u20B5)"_s,
         .cell = [](const ClosedDay &day) { return QVariant(formatAmount(day.moneyInPesewas)); },
         .right = true},
        {u"closedBy"_s,
         u"Closed by"_s,
         [](const ClosedDay &day) {
             return QVariant(day.closedByName);
         }},
        {u"note"_s,
         u"Note"_s,
         [](const ClosedDay &day) {
             // A day closed without a note shows a blank cell.
             return QVariant(day.note.value_or(QString()));
         }},
    };
}

QLabel *boxLabel(const QString &name, const QString &tone, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // The toneBox property carries the tone the box is styled by.
    setStyleProperty(label, "toneBox", tone);
    return label;
}

void addIfAny(QVBoxLayout *column, QWidget *widget)
{
    if (widget)
        column->addWidget(widget);
}

// The money table and the checks: side by side in a wide window, the table taking the larger
// share, and one above the other otherwise, so the table's labels and figures have room.
StatGrid *sectionPair(QWidget *parent)
{
    auto *pair = new StatGrid(parent);
    // Two columns in a wide window at 2:1 and one column in a middle-sized window, so the money
    // table gets the larger share or a full row.
    pair->setWideColumns(2);
    pair->setMiddleColumns(1);
    pair->setWideStretches({2, 1});
    return pair;
}

} // namespace

// Both capabilities are read once here, and every later branch depends on them.
DayEndPage::DayEndPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_seeAll(context.auth.may(Capability::SeeAll))
    , m_canClose(context.auth.may(Capability::CloseDay))
    , m_today(today())
    , m_settings(corereads::settings(context.cache, context.api, this))
{
    setObjectName(u"dayEndPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(u"Day end"_s,
                   m_seeAll ? u"Review a day, check nothing is left open, and sign it off"_s
                            : u"Your day: what you bought, what you paid, and the money you "
                              u"are holding"_s);

    m_dayChoice = new DayChoice(m_today, content);
    page.addSection(m_dayChoice);

    // Only one of m_summary and m_mine is ever created; printDocument tests which one exists.
    ReadSource *source = nullptr;
    if (m_seeAll) {
        m_summary = dayreads::summary(context.cache, context.api, m_today, this);
        source = readOf(m_summary.query());
    } else {
        m_mine = dayreads::mine(context.cache, context.api, m_today, this);
        source = readOf(m_mine.query());
    }
    m_state = new QueryState(
        source,
        [this](const QJsonValue &data, QWidget *parent) {
            // The same m_seeAll test that chose the read chooses how its data is parsed and built.
            return m_seeAll ? buildCompany(DaySummary::fromJson(data.toObject()), parent)
                            : buildOwn(OwnDaySummary::fromJson(data.toObject()), parent);
        },
        content);
    m_state->setObjectName(u"daySummary"_s);
    page.addSection(m_state);
    connect(m_dayChoice, &DayChoice::dayChanged, this, &DayEndPage::showDay);
    connect(m_settings.query(), &Query::changed, this, &DayEndPage::watchLogo);
    // Called once now so a logo read exists before settings change.
    watchLogo();

    // Users without SeeAll stop here and never get the closed-days members.
    if (!m_seeAll)
        return;
    m_closedPanel = new ListPanel(u"Closed days"_s, content);
    m_closedPanel->setObjectName(u"closedDays"_s);
    m_closedPanel->setDescription(u"The figures as they stood when each day was signed off"_s);
    m_closedModel = new ColumnModel<ClosedDay>(closedDayColumns(), this);
    DataTable *table = m_closedPanel->table();
    table->setSourceModel(m_closedModel);
    table->setEmptyText(u"No day has been closed yet."_s);
    // Only day links are acted on. setDay leads to dayChanged and then to showDay, which switches
    // the summary to the picked date.
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        if (target.startsWith(kDayScheme))
            m_dayChoice->setDay(target.mid(kDayScheme.size()));
    });
    page.addSection(m_closedPanel);
    m_closedDays = dayreads::closedDays(context.cache, context.api, this);
    m_closedPages = new PagedView(PagedView::kDefaultPageSize, this);
    m_closedPages->watch(readOf(m_closedDays.query()));
    // Both a page change and new data rebuild the visible rows.
    connect(m_closedPages, &PagedView::changed, this, &DayEndPage::refreshClosedDays);
    connect(m_closedPanel, &ListPanel::pageChanged, m_closedPages, &PagedView::setPage);
    connect(m_closedDays.query(), &Query::changed, this, &DayEndPage::refreshClosedDays);
    refreshClosedDays();
}

void DayEndPage::makeDialogs()
{
    // Both dialogs and both mutations are built together the first time either dialog is wanted,
    // then reused.
    if (m_closeDialog)
        return;
    ApiClient &api = context().api;
    m_closeDialog = new DayTextDialog({.fieldLabel = u"Note (optional)"_s,
                                       .placeholder = u"Anything worth remembering about today"_s,
                                       .confirmLabel = u"Close day"_s,
                                       .busyLabel = u"Closing\u2026"_s},
                                      this);
    m_closeDialog->setObjectName(u"closeDayDialog"_s);
    m_close = new Mutation<DayCloseRequest>(
        context().cache,
        context().notices,
        [&api](const DayCloseRequest &request) { return api.days().close(request.toJson()); },
        {.successText = u"Day closed"_s,
         .onSuccess =
             [this](const Nothing &) {
                 // The note is cleared only after a successful close, so the next close starts
                 // empty.
                 m_closeDialog->field()->clear();
                 m_closeDialog->accept();
             }},
        this);
    m_closeDialog->bind(*m_close);
    connect(m_closeDialog, &DayTextDialog::confirmed, this, [this](const QString &note) {
        // The day comes from m_dayChoice when the user confirms, not from when the dialog opened.
        m_close->run({m_dayChoice->day(), note});
    });

    // A reason of at least 3 characters is required, and the reopen dialog clears it on closing.
    m_reopenDialog
        = new DayTextDialog({.fieldLabel = u"Why"_s,
                             .placeholder = u"e.g. A lot from Tuesday was only brought in today"_s,
                             .confirmLabel = u"Reopen day"_s,
                             .busyLabel = u"Reopening\u2026"_s,
                             .minLength = 3,
                             .clearOnClose = true},
                            this);
    m_reopenDialog->setObjectName(u"reopenDayDialog"_s);
    m_reopenDialog->setDescription(
        u"The sign-off and the figures that went with it are discarded, and records can be "
        u"entered on this date again. Closing it afterwards records a fresh set."_s);
    m_reopen = new Mutation<DayReopenRequest>(
        context().cache,
        context().notices,
        [&api](const DayReopenRequest &request) {
            // Unlike a close, the reopen request is sent as a date and a reason, not as JSON.
            return api.days().reopen(request.date, request.reason);
        },
        {.successText = u"Day reopened"_s,
         .onSuccess =
             [this](const Nothing &) {
                 m_reopenDialog->accept();
             }},
        this);
    m_reopenDialog->bind(*m_reopen);
    connect(m_reopenDialog, &DayTextDialog::confirmed, this, [this](const QString &reason) {
        m_reopen->run({m_dayChoice->day(), reason});
    });
}

QWidget *DayEndPage::buildCompany(const DaySummary &day, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(column, Space::Large);

    // There are three cases: a closed day shows its status with Reopen for those who may close; an
    // open day with blockers lists them; an open day without blockers shows no banner.
    if (day.close) {
        auto *line = new QWidget(view);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        sizes::setSpacing(row, Space::Small);
        QLabel *status = boxLabel(u"dayStatus"_s, u"success"_s, line);
        QString text = u"\u2713"_s + closedLine(*day.close);
        // A note is appended only when one is set and not empty.
        if (day.close->note && !day.close->note->isEmpty())
            text += u" Note: "_s + *day.close->note;
        // Plain text, so the note and the names show literally.
        status->setTextFormat(Qt::PlainText);
        status->setText(text);
        row->addWidget(status, 1);
        if (m_canClose) {
            auto *reopen = new QPushButton(u"Reopen"_s, line);
            reopen->setObjectName(u"reopenDay"_s);
            connect(reopen, &QPushButton::clicked, this, &DayEndPage::openReopen);
            row->addWidget(reopen, 0, Qt::AlignVCenter);
        }
        column->addWidget(line);
    } else if (!day.blockers.isEmpty()) {
        QLabel *blockers = boxLabel(u"dayBlockers"_s, u"warning"_s, view);
        // Rich text is needed for the list, so each blocker is escaped.
        blockers->setTextFormat(Qt::RichText);
        QString html = u"<b>This day can't be closed yet</b><ul style=\"margin:0\">"_s;
        for (const QString &blocker : day.blockers)
            html += u"<li>"_s + blocker.toHtmlEscaped() + u"</li>"_s;
        blockers->setText(html + u"</ul>"_s);
        column->addWidget(blockers);
    }

    column->addWidget(dayCardGrid(companyCards(day), view));
    addIfAny(column, readingsStrip(day.goldIn, view));
    auto *sideBySide = sectionPair(view);
    sideBySide->addCard(moneySection(
        u"Money"_s, u"Everything that moved on this day, each way"_s, companyMoneyRows(day), view));
    sideBySide->addCard(checksSection(
        companyChecks(day), [this](const QString &to) { open(to); }, view));
    column->addWidget(sideBySide);
    if (const std::optional<DayFigureList> margin = marginFigures(day))
        column->addWidget(figuresSection(*margin, view));
    column->addWidget(figuresSection(moneyHeldFigures(day, m_today), view));
    // Close day appears only on an open day for someone who may close, and it is disabled while
    // there are blockers.
    column->addWidget(buttons(!day.close && m_canClose, !day.blockers.isEmpty(), view));
    return view;
}

QWidget *DayEndPage::buildOwn(const OwnDaySummary &day, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(column, Space::Large);

    QLabel *status = boxLabel(u"dayStatus"_s, day.close ? u"success"_s : u"neutral"_s, view);
    status->setTextFormat(Qt::PlainText);
    status->setText((day.close ? u"\u2713"_s : QString()) + ownStatusLine(day, m_today));
    column->addWidget(status);
    column->addWidget(dayCardGrid(ownCards(day, m_today), view));
    addIfAny(column, readingsStrip(day.goldIn, view));
    auto *sideBySide = sectionPair(view);
    sideBySide->addCard(moneySection(u"Your money with customers"_s,
                                     u"What you paid and took on this day, each way"_s,
                                     ownMoneyRows(day),
                                     view));
    sideBySide->addCard(checksSection(
        ownChecks(day), [this](const QString &to) { open(to); }, view));
    column->addWidget(sideBySide);
    if (const std::optional<DayFigureList> holding = holdingFigures(day))
        column->addWidget(figuresSection(*holding, view));
    // The own view never offers Close day, only printing.
    column->addWidget(buttons(false, false, view));
    return view;
}

QWidget *DayEndPage::buttons(bool closable, bool blocked, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Small);
    if (closable) {
        auto *close = new QPushButton(u"Close day"_s, row);
        close->setObjectName(u"closeDay"_s);
        close->setProperty("variant", "primary");
        // Stays visible but disabled when blocked, so the user sees why nothing happens next to
        // the blocker list.
        close->setEnabled(!blocked);
        connect(close, &QPushButton::clicked, this, &DayEndPage::openClose);
        layout->addWidget(close);
    }
    auto *print = new QPushButton(icon(u"printer"_s), u"Print summary"_s, row);
    print->setObjectName(u"printSummary"_s);
    connect(print, &QPushButton::clicked, this, &DayEndPage::print);
    layout->addWidget(print);
    layout->addStretch(1);
    return row;
}

void DayEndPage::openClose()
{
    const std::optional<DaySummary> day = m_summary.value();
    // No close without the capability or without a loaded company summary.
    if (!m_canClose || !day)
        return;
    makeDialogs();
    // Title and description are set again on every opening because the dialog is reused across
    // days.
    m_closeDialog->setTitle(closeDayTitle(day->date));
    m_closeDialog->setDescription(closeDayDescription(*day));
    m_closeDialog->open();
}

void DayEndPage::openReopen()
{
    if (!m_canClose)
        return;
    makeDialogs();
    m_reopenDialog->setTitle(reopenDayTitle(m_dayChoice->day()));
    m_reopenDialog->open();
}

void DayEndPage::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Print the day-end summary"_s);
    // Printing starts only if the user accepts the print dialog; the result of printDocument is
    // not shown.
    if (dialog.exec() == QDialog::Accepted)
        printDocument(printer);
}

bool DayEndPage::printDocument(QPrinter &printer)
{
    std::unique_ptr<QTextDocument> document;
    // Prefers the company summary, then the user's own one. When neither has a value, there is no
    // document and the result is false.
    if (const std::optional<DaySummary> day = m_summary ? m_summary.value() : std::nullopt) {
        document
            = companyDayDocument(*day, letterhead(day->close, summaryTitle(day->date)), m_today);
    } else if (const std::optional<OwnDaySummary> own = m_mine ? m_mine.value() : std::nullopt) {
        document = ownDayDocument(
            *own,
            letterhead(own->close, ownSummaryTitle(signedInName(context()), own->date)),
            m_today);
    }
    return document && printDayDocument(*document, printer);
}

DayLetterhead DayEndPage::letterhead(const std::optional<DayClose> &close,
                                     const QString &title) const
{
    // valueOrEmpty gives an empty business name before settings load, and CompanyLogo{} is used
    // while no logo read exists.
    return {m_settings.valueOrEmpty().businessName,
            logoImageOf(m_logo ? m_logo.valueOrEmpty() : CompanyLogo{}),
            title,
            close ? letterheadClosedLine(*close) : QString()};
}

void DayEndPage::showDay(const QString &day)
{
    if (m_seeAll)
        dayreads::showSummary(m_summary, context().api, day);
    else
        dayreads::showMine(m_mine, context().api, day);
}

void DayEndPage::watchLogo()
{
    const QString key = m_settings.valueOrEmpty().logoUpdatedAt;
    // The read is kept when it exists and the logo has not changed since it was made.
    if (m_logo && key == m_logoKey)
        return;
    // The old read is deleted before it is replaced, so only one logo read lives at a time.
    delete m_logo.query();
    m_logoKey = key;
    m_logo = corereads::logo(context().cache, context().api, key, this);
}

void DayEndPage::refreshClosedDays()
{
    // A failed read shows as an empty list.
    const QList<ClosedDay> all = m_closedDays.valueOrEmpty();
    // The full list is paged here, so the panel's total counts every closed day, not just those on
    // the page.
    m_closedModel->setRows(m_closedPages->rowsOf(all));
    m_closedPanel->setLoading(m_closedDays->isLoading());
    m_closedPanel->setTotal(all.size());
    m_closedPanel->setPaging(m_closedPages->page(), m_closedPages->pageSize());
}

void DayEndPage::open(const QString &target)
{
    // Each check's target goes straight to the router.
    context().router.navigate(target);
}

} // namespace tamrik

#include "moc_dayendpage.cpp"
