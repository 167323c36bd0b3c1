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
    return u"<b>"_s + text.toHtmlEscaped() + u"</b>"_s;
}

} // namespace

PurchaseTotalsBar::PurchaseTotalsBar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"purchaseTotals"_s);
    setStyleProperty(this, "mutedBox", true);
    auto *layout = new QHBoxLayout(this);
    sizes::setMargins(layout, Space::Medium);
    sizes::setSpacing(layout, Space::Large);
    const auto addPart = [this, layout](Qt::TextFormat format) {
        auto *label = new QLabel(this);
        label->setTextFormat(format);
        layout->addWidget(label);
        m_parts.append(label);
        return label;
    };
    m_lots = addPart(Qt::PlainText);
    setStyleProperty(m_lots, "weight", u"semibold"_s);
    m_readings = addPart(Qt::RichText);
    m_weight = addPart(Qt::RichText);
    m_value = addPart(Qt::RichText);
    layout->addStretch(1);
    QLabel *leftOut = addPart(Qt::PlainText);
    leftOut->setText(kVoidedLotsLeftOut.toString());
    setStyleProperty(leftOut, "textTone", u"muted"_s);
}

void PurchaseTotalsBar::setTotals(const PurchaseTotals &totals, const CompanyUnits &units)
{
    m_lots->setText(totalsLotsText(totals.count));
    m_readings->setText(
        readingsTotalHtml(static_cast<int>(totals.refinedCount), totals.topMg, totals.bottomMg));
    m_weight->setText(u"Weight "_s + bold(units.formatWeight(totals.weightMg)));
    m_value->setText(u"Value "_s + bold(u"GH\u20B5 "_s + formatAmount(totals.amountPesewas)));
}

QString PurchaseTotalsBar::text() const
{
    QStringList parts;
    for (const QLabel *label : m_parts) {
        parts << (label->textFormat() == Qt::RichText
                      ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                      : label->text());
    }
    return parts.join(u"  "_s);
}

} // namespace tamrik
