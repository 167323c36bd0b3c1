/*
 * Shows one purchase's receipt on screen, with print and send actions and the list of earlier
 * sends. The purchase and its sends are read by the route's id. A QueryState builds the paper view
 * once the purchase query has data, and showDocument redraws it whenever the letterhead changes.
 * refreshActions keeps the send button's visibility, the print button's enabled state and any send
 * dialog in step with the purchase and the signed-in role. Printing and sending do nothing until
 * the purchase has loaded.
 */
#include "trade/receiptpage.h"

#include "core/appcontext.h"
#include "core/auth/authstate.h"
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
#include "core/ui/theme.h"
#include "trade/receiptsend.h"
#include "trade/receiptsendslist.h"
#include "trade/tradereads.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {
// The receipt's paper on screen, about the width of a printed page.
constexpr int kPaperMaxWidth = 640;
constexpr int kPaperMinWidth = 380;
} // namespace

ReceiptPage::ReceiptPage(AppContext &context,
                         const RouteMatch &match,
                         OpenUrl openUrl,
                         QWidget *parent)
    : Page(context, match, parent)
    , m_id(match.param(u"id"_s))
    , m_openUrl(std::move(openUrl))
    , m_purchase(tradereads::purchase(context.cache, context.api, m_id, this))
    , m_letterhead(new Letterhead(context.cache, context.api, this))
    , m_sends(tradereads::receiptSends(context.cache, context.api, m_id, this))
{
    PageLayout page(this, PageSpacing::Document);
    QWidget *content = page.content();

    auto *back = new QPushButton(icon(u"chevron-left"_s), u"Buy gold"_s, content);
    back->setObjectName(u"backToBuyGold"_s);
    back->setProperty("variant", u"ghost"_s);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(u"/buy-gold"_s);
    });
    page.addSection(back, Qt::AlignLeft);

    PageHeader *header = page.addHeader(u"Receipt"_s);
    m_send = new QPushButton(icon(u"send"_s), u"Send to customer"_s, header);
    m_send->setObjectName(u"sendToCustomer"_s);
    connect(m_send, &QPushButton::clicked, this, &ReceiptPage::openSend);
    header->addAction(m_send);
    m_print = new QPushButton(icon(u"printer"_s, Qt::white), u"Print"_s, header);
    m_print->setObjectName(u"print"_s);
    m_print->setProperty("variant", u"primary"_s);
    connect(m_print, &QPushButton::clicked, this, &ReceiptPage::print);
    header->addAction(m_print);

    // QueryState hands the read data to buildReceipt, which ignores it and reads the purchase
    // through m_purchase instead.
    m_state = new QueryState(
        readOf(m_purchase.query()),
        [this](const QJsonValue &data, QWidget *parent) { return buildReceipt(data, parent); },
        content);
    page.addSection(m_state);
    page.addSection(new ReceiptSendsList(m_sends, content));

    // A purchase reload or a role change recomputes the buttons. A letterhead change rebuilds the
    // shown document so the name and logo follow.
    connect(m_purchase.query(), &Query::changed, this, &ReceiptPage::refreshActions);
    connect(m_letterhead, &Letterhead::changed, this, &ReceiptPage::showDocument);
    connect(&context.auth, &AuthState::changed, this, &ReceiptPage::refreshActions);
    // Run once here so the buttons are right before any of those signals fires.
    refreshActions();
}

std::optional<Purchase> ReceiptPage::purchase() const
{
    return m_purchase.value();
}

ReceiptCompany ReceiptPage::company() const
{
    ReceiptCompany company;
    // weightUnit is left at its default of grams, so both the on-screen and the printed receipt
    // from this page show grams.
    company.businessName = m_letterhead->businessName();
    company.logo = m_letterhead->logo();
    return company;
}

QWidget *ReceiptPage::buildReceipt(const QJsonValue &, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The paper on screen: a bordered card that the printed receipt does without.
    auto *paper = new QFrame(holder);
    paper->setProperty("card", true);
    sizes::setMaximumWidth(paper, kPaperMaxWidth);
    sizes::setMinimumWidth(paper, kPaperMinWidth);
    auto *inside = new QVBoxLayout(paper);
    sizes::setMargins(inside, Space::PageWide, Space::Page, Space::PageWide, Space::Page);
    auto *view = new QTextEdit(paper);
    view->setObjectName(u"receiptDocument"_s);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Scrollbars are off because showDocument fixes the view's height to the document, so the page
    // itself does the scrolling.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    inside->addWidget(view);
    row->addWidget(paper, 1);
    row->addStretch(0);
    // Kept so showDocument can reach the view. showDocument returns early until this is set.
    m_view = view;
    showDocument();
    return holder;
}

void ReceiptPage::showDocument()
{
    const std::optional<Purchase> shown = purchase();
    // Letterhead changes that arrive before the view exists or the purchase loads are ignored
    // here. buildReceipt calls this again once both exist.
    if (!m_view || !shown)
        return;
    // The screen always uses the page layout, whatever paper is later chosen for printing.
    // Parenting the released document to the view ties its lifetime to the view.
    QTextDocument *document = receiptDocument(*shown, company(), ReceiptLayout::Page).release();
    document->setParent(m_view);
    m_view->setDocument(document);
    // The view's height is the document height rounded up, plus the frame on both sides, plus a
    // tight space. Connecting it to documentSizeChanged keeps the height right as the text reflows
    // when the width changes.
    const auto fit = [view = m_view.data()](const QSizeF &size) {
        view->setFixedHeight(qCeil(size.height()) + 2 * view->frameWidth()
                             + sizes::px(view, Space::Tight));
    };
    connect(
        document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, m_view, fit);
    fit(document->size());
}

void ReceiptPage::refreshActions()
{
    const std::optional<Purchase> shown = purchase();
    const std::optional<Role> role = context().auth.currentRole();
    // The send button shows only when the purchase has loaded, a role is known and canSendReceipt
    // allows that role for this purchase.
    m_send->setVisible(shown && role && canSendReceipt(*role, *shown));
    m_print->setEnabled(shown.has_value());
    // An existing send dialog gets the reloaded purchase, so it never works on stale data.
    if (m_sendDialog && shown)
        m_sendDialog->setPurchase(*shown);
}

void ReceiptPage::print()
{
    if (!purchase())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Print the receipt"_s);
    // This calls the member printDocument, which lays the receipt out for the paper chosen in the
    // dialog.
    if (dialog.exec() == QDialog::Accepted)
        printDocument(printer);
}

bool ReceiptPage::printDocument(QPrinter &printer)
{
    const std::optional<Purchase> shown = purchase();
    if (!shown)
        return false;
    printReceipt(*shown, company(), printer);
    return true;
}

void ReceiptPage::openSend()
{
    const std::optional<Purchase> shown = purchase();
    if (!shown)
        return;
    // The dialog is created once and reused. Later openings hand it the current purchase instead
    // of making a new one.
    if (!m_sendDialog)
        m_sendDialog = new SendReceiptDialog(context(), *shown, m_openUrl, this);
    else
        m_sendDialog->setPurchase(*shown);
    m_sendDialog->open();
}

} // namespace tamrik

#include "moc_receiptpage.cpp"
