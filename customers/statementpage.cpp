/*
 * Shows one customer's statement for a chosen period, either as the statement or, when the closing
 * balance is below zero, as a payment reminder. The period fields feed the statement read, and
 * every range change calls reread. The read's changed signal and reread both lead to refresh,
 * which updates the back button, header, export, print buttons and cards, switches which parts are
 * visible, and redraws the document through showDocument. m_view holds the current view. Printing
 * first switches to the chosen view, waits kPrintDelay, opens a print dialog, and on acceptance
 * rebuilds the document for paper.
 */
#include "customers/statementpage.h"

#include "core/appcontext.h"
#include "core/export/exportbutton.h"
#include "core/lists/periodfields.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/icon.h"
#include "core/ui/letterhead.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "customers/accountwords.h"
#include "customers/customerregister.h"

#include <QAbstractTextDocumentLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// The print dialog opens once the chosen view is in place on screen.
constexpr std::chrono::milliseconds kPrintDelay{50};

} // namespace

// m_statement is built from m_id and the period's initial range, so both must be initialized
// before it.
StatementPage::StatementPage(AppContext &context, const RouteMatch &match, QWidget *parent)
    : Page(context, match, parent)
    , m_id(match.param(u"id"_s).toLongLong())
    , m_period(new PeriodFields(u"all"_s, this))
    , m_statement(
          customerreads::statement(context.cache, context.api, m_id, m_period->range(), this))
    , m_letterhead(new Letterhead(context.cache, context.api, this))
{
    setObjectName(u"statementPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();

    m_back = new QPushButton(icon(u"chevron-left"_s), QString(), content);
    m_back->setObjectName(u"backToCustomer"_s);
    m_back->setProperty("variant", u"ghost"_s);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(customerPath(m_id));
    });
    page.addSection(m_back, Qt::AlignLeft);

    m_header = page.addHeader(QString(), u"Gold supplied and money paid, with a running balance"_s);
    // The export starts with a file name for an empty customer name; refresh replaces it once the
    // statement has loaded.
    m_export = new ExportButton(
        statementFileName(QString()),
        [this] {
            // The export uses the statement already loaded, so no request is made; with nothing
            // loaded it exports an empty statement.
            return QtFuture::makeReadyFuture(statementExportRows(m_statement.valueOrEmpty()));
        },
        {},
        m_header);
    m_export->setObjectName(u"exportStatement"_s);
    m_export->setNotices(&context.notices);
    // The name is empty until the letterhead has loaded.
    m_export->setBusinessName([this] { return m_letterhead->businessName().value_or(QString()); });
    m_header->addAction(m_export);
    m_printStatement
        = new QPushButton(icon(u"printer"_s), kPrintStatementLabel.toString(), m_header);
    m_printStatement->setObjectName(u"printStatement"_s);
    connect(m_printStatement, &QPushButton::clicked, this, [this] { print(View::Statement); });
    m_header->addAction(m_printStatement);
    m_printReminder = new QPushButton(icon(u"printer"_s), kPrintReminderLabel.toString(), m_header);
    m_printReminder->setObjectName(u"printReminder"_s);
    connect(m_printReminder, &QPushButton::clicked, this, [this] { print(View::Reminder); });
    m_header->addAction(m_printReminder);

    // The period fields are created with the page as parent, then moved under content so the
    // layout can place them.
    m_period->setParent(content);
    connect(m_period, &PeriodFields::rangeChanged, this, &StatementPage::reread);
    page.addSection(m_period);

    auto *grid = new StatGrid(content);
    grid->setWideColumns(3);
    // The card order matters: refresh writes opening to card 0, closing to card 1 and gold to card
    // 2.
    for (const QString &label : {u"Opening balance"_s, u"Closing balance"_s, u"Gold supplied"_s}) {
        auto *card = new StatCard(label, QString(), QString(), grid);
        grid->addCard(card);
        m_cards.append(card);
    }
    m_cardGrid = grid;
    page.addSection(grid);

    m_backToStatement = new QPushButton(kBackToStatementLabel.toString(), content);
    m_backToStatement->setObjectName(u"backToStatement"_s);
    connect(m_backToStatement, &QPushButton::clicked, this, [this] { showView(View::Statement); });
    page.addSection(m_backToStatement, Qt::AlignLeft);

    m_state = new QueryState(
        readOf(m_statement.query()),
        [this](const QJsonValue &, QWidget *parent) { return buildStatement(parent); },
        content);
    page.addSection(m_state);

    connect(m_statement.query(), &Query::changed, this, &StatementPage::refresh);
    // Redraws the document when the letterhead's name or logo arrives after the statement.
    connect(m_letterhead, &Letterhead::changed, this, &StatementPage::showDocument);
    refresh();
}

QWidget *StatementPage::buildStatement(QWidget *parent)
{
    auto *paper = new QFrame(parent);
    paper->setProperty("card", true);
    auto *inside = new QVBoxLayout(paper);
    sizes::setMargins(inside, Space::Card);
    m_document = new QTextEdit(paper);
    m_document->setObjectName(u"statementDocument"_s);
    m_document->setReadOnly(true);
    m_document->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The scroll bars are turned off because showDocument fixes the view's height to fit the
    // document, so the page scrolls rather than the text view.
    m_document->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_document->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_document->setFrameShape(QFrame::NoFrame);
    inside->addWidget(m_document);
    showDocument();
    return paper;
}

DateRange StatementPage::range() const
{
    return m_period->range();
}

RangeSelect *StatementPage::rangeSelect() const
{
    return m_period->rangeSelect();
}

QDateEdit *StatementPage::fromField() const
{
    return m_period->fromField();
}

QDateEdit *StatementPage::toField() const
{
    return m_period->toField();
}

QTextEdit *StatementPage::documentView() const
{
    return m_document;
}

std::optional<Statement> StatementPage::statement() const
{
    return m_statement.value();
}

StatementCompany StatementPage::company() const
{
    return {m_letterhead->businessName().value_or(QString()), m_letterhead->logo()};
}

void StatementPage::reread()
{
    // Points the read at the new range, then refreshes at once instead of waiting for the read to
    // change.
    customerreads::showStatement(m_statement, context().api, m_id, m_period->range());
    refresh();
}

void StatementPage::refresh()
{
    const std::optional<Statement> shown = statement();
    const QString name = shown ? shown->partyName : QString();
    m_back->setText(name);
    m_back->setVisible(shown.has_value());
    m_header->setTitle(shown ? name + u": statement"_s : QString());
    m_export->setFileName(statementFileName(name));
    m_export->setEnabled(shown.has_value());
    m_printStatement->setEnabled(shown.has_value());
    // The reminder is offered only while the customer owes. If the balance stops being negative
    // while the reminder is shown, the view falls back to the statement.
    const bool owes = shown && shown->closingBalancePesewas < 0;
    m_printReminder->setVisible(owes);
    if (!owes && m_view == View::Reminder)
        m_view = View::Statement;

    if (shown) {
        // Cards show the size of each amount, with direction words saying which way it runs. The
        // closing tone is Warning above zero, Danger below and none at zero; for example, -5000
        // shows formatMoney(5000) in Danger.
        m_cards[0]->setValue(formatMoney(std::abs(shown->openingBalancePesewas)));
        m_cards[0]->setNote(directionWords(shown->openingBalancePesewas));
        const qint64 closing = shown->closingBalancePesewas;
        m_cards[1]->setValue(formatMoney(std::abs(closing)));
        m_cards[1]->setNote(directionWords(closing));
        m_cards[1]->setTone(closing > 0   ? std::optional<Tone>(Tone::Warning)
                            : closing < 0 ? std::optional<Tone>(Tone::Danger)
                                          : std::nullopt);
        m_cards[2]->setValue(formatWeight(suppliedGold(shown->lines).weightMg));
        m_cards[2]->setNote(suppliedGoldNote(*shown));
    }
    // The reminder view hides the period and the cards and shows the button that returns to the
    // statement.
    const bool reminder = m_view == View::Reminder;
    m_period->setVisible(!reminder);
    m_cardGrid->setVisible(!reminder);
    m_backToStatement->setVisible(reminder);
    showDocument();
}

void StatementPage::showView(View view)
{
    const std::optional<Statement> shown = statement();
    // A request for the reminder is ignored unless the loaded statement closes below zero.
    if (view == View::Reminder && !(shown && shown->closingBalancePesewas < 0))
        return;
    m_view = view;
    refresh();
}

void StatementPage::showDocument()
{
    const std::optional<Statement> shown = statement();
    if (!m_document || !shown)
        return;
    // Ownership moves out of the unique_ptr to the text view by parenting, so the document is
    // deleted along with the view.
    QTextDocument *document
        = (m_view == View::Reminder ? reminderDocument(*shown, company())
                                    : statementDocument(*shown, company(), StatementMedium::Screen))
              .release();
    document->setParent(m_document);
    m_document->setDocument(document);
    // The view's height is set to the document's height, rounded up, plus both frame edges and a
    // Tight space. The connection is made in the view's context, so it ends when the view is
    // destroyed.
    const auto fit = [view = m_document.data()](const QSizeF &size) {
        view->setFixedHeight(qCeil(size.height()) + 2 * view->frameWidth()
                             + sizes::px(view, Space::Tight));
    };
    connect(document->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged,
            m_document,
            fit);
    // Fitting once now covers a layout that has already settled before any size-changed signal.
    fit(document->size());
}

void StatementPage::print(View view)
{
    // The view switches first so the screen shows what is being printed; the dialog opens after
    // kPrintDelay.
    showView(view);
    QTimer::singleShot(kPrintDelay, this, [this] {
        // The shared_ptr keeps the printer alive until the accepted handler runs; WA_DeleteOnClose
        // deletes the dialog once it closes.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        auto *dialog = new QPrintDialog(printer.get(), this);
        dialog->setObjectName(u"printDialog"_s);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // printDocument reads m_view when the dialog is accepted, not when printing was requested.
        connect(dialog, &QDialog::accepted, this, [this, printer] { printDocument(*printer); });
        dialog->open();
    });
}

bool StatementPage::printDocument(QPrinter &printer)
{
    const std::optional<Statement> shown = statement();
    if (!shown)
        return false;
    // A fresh document is built for the paper medium, with the letterhead, instead of reusing the
    // one on screen.
    const auto document = m_view == View::Reminder
                              ? reminderDocument(*shown, company())
                              : statementDocument(*shown, company(), StatementMedium::Paper);
    return printOnPage(*document, printer);
}

} // namespace tamrik

#include "moc_statementpage.cpp"
