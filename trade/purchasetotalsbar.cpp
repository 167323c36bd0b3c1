/*
 * Shows the register totals as one rich-text label of figures beside a fixed muted label.
 * setTotals rebuilds the whole figure line on each call from PurchaseTotals and the company's
 * units. text() turns the line back into plain text and appends the reminder. Each part has its
 * spaces made non-breaking, and the parts are joined by non-breaking spaces ending in one ordinary
 * space, so word wrap can only break between parts.
 */
#include "trade/purchasetotalsbar.h"

#include "core/formats.h"
#include "core/session/companyunits.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
#include "core/ui/theme.h"
#include "trade/purchaseregister.h"
#include "trade/types.h"
#include "trade/valuation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QString bold(const QString &text)
{
    // The text is escaped before wrapping because the label renders rich text. Without this, a "<"
    // or "&" in a figure would be read as markup.
    return u"<b>"_s + text.toHtmlEscaped() + u"</b>"_s;
}

// A part of the line breaks only between parts.
QString unbroken(const QString &html)
{
    // This works on the finished HTML of a part, so it relies on the part holding no spaces that
    // must stay ordinary. bold() adds tags without spaces.
    return QString(html).replace(u' ', QChar::Nbsp);
}

} // namespace

PurchaseTotalsBar::PurchaseTotalsBar(QWidget *parent)
    : QFrame(parent)
    , m_figures(new QLabel(this))
    , m_leftOut(new QLabel(kVoidedLotsLeftOut.toString(), this))
{
    setObjectName(u"purchaseTotals"_s);
    setStyleProperty(this, "mutedBox", true);
    auto *layout = new QHBoxLayout(this);
    sizes::setMargins(layout, Space::Medium);
    sizes::setSpacing(layout, Space::Large);
    m_figures->setTextFormat(Qt::RichText);
    m_figures->setWordWrap(true);
    layout->addWidget(m_figures, 1);
    setStyleProperty(m_leftOut, "textTone", u"muted"_s);
    layout->addWidget(m_leftOut, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void PurchaseTotalsBar::setTotals(const PurchaseTotals &totals, const CompanyUnits &units)
{
    const QStringList parts{
        bold(totalsLotsText(totals.count)),
        readingsTotalHtml(static_cast<int>(totals.refinedCount), totals.topMg, totals.bottomMg),
        u"Weight "_s + bold(units.formatWeight(totals.weightMg)),
        u"Value "_s + bold(u"GH\u20B5 "_s + formatAmount(totals.amountPesewas)),
    };
    QStringList shown;
    for (const QString &part : parts)
        shown << unbroken(part);
    // The trailing ordinary space in the separator is the only place the label may wrap.
    m_figures->setText(shown.join(u"&nbsp;&nbsp;&nbsp; "_s));
}

QString PurchaseTotalsBar::text() const
{
    // Parsing the HTML drops the tags and decodes entities. The non-breaking spaces are then
    // mapped back to ordinary ones, and the reminder follows after two spaces.
    const QString figures = QTextDocumentFragment::fromHtml(m_figures->text()).toPlainText();
    return QString(figures).replace(QChar::Nbsp, u' ') + u"  "_s + m_leftOut->text();
}

} // namespace tamrik

#include "moc_purchasetotalsbar.cpp"
