/*
 * Builds a customer's receipt for one purchase as HTML inside a QTextDocument, and prints it.
 * ReceiptHtml appends the sections to one string in a fixed order, with font sizes, spacing and
 * colours chosen by the layout. receiptDocument registers the product mark and the company logo as
 * image resources under custom URLs that the markup's img tags name, then sets the HTML.
 * printReceipt picks Narrow or Page from the printer's paper width and paints the document page by
 * page.
 */
#include "trade/receiptdocument.h"

#include "core/formats.h"
#include "core/roles.h"
#include "core/ui/letterhead.h"
#include "core/ui/theme.h"
#include "trade/valuation.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

const QString kCedi = u"GH\u20B5 "_s;
const QString kProductName = u"TAMRIK"_s;
// These URLs are only names. receiptDocument adds the images as resources under them and the img
// tags look them up there, so each pair must match exactly.
const QUrl kLogoUrl(u"tamrik-receipt:logo"_s);
const QUrl kMarkUrl(u"tamrik-receipt:mark"_s);
// Widest paper still printed as a receipt-printer roll (80 mm rolls, 58 mm rolls).
constexpr double kNarrowPaperMaxMm = 100;
// The logo's box on the heading, in document pixels, its proportions kept.
constexpr int kLogoMaxWidth = 160;
constexpr int kLogoMaxHeight = 48;

// The one way any text from a record or the settings enters the receipt's markup.
QString esc(const QString &text)
{
    // Escaping comes before the newline replacement, so the inserted <br> stays markup while any
    // "<" or "&" from a record stays text. The other order would escape the <br> too.
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

QString cedis(qint64 pesewas)
{
    return kCedi + formatAmount(pesewas);
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

QString str(int value)
{
    return QString::number(value);
}

QString str(double value)
{
    // Shortest form, so 6.5 becomes "6.5" and 11.0 becomes "11" inside the font-size values.
    return QString::number(value);
}

QString css(const QColor &color)
{
    // Gives "#rrggbb" with alpha dropped, the form the inline style and bgcolor attributes take.
    return color.name(QColor::HexRgb);
}

// "mobile_money" → "Mobile Money".
QString methodWords(const QString &method)
{
    // SkipEmptyParts drops doubled or edge underscores, so "bank__transfer" gives "Bank Transfer".
    // An empty method yields an empty string.
    QStringList words = method.split(u'_', Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1);
    return words.join(u' ');
}

// The sizes of one layout, in points (text) and document pixels (spacing).
struct Metrics
{
    double body;
    double small;
    double title;
    double large;
    int rowPadding;
    int sectionGap;
};

Metrics metricsOf(ReceiptLayout layout)
{
    // The narrow roll uses smaller type than the page layout, and far less row padding and section
    // gap. Both text and spacing shrink on the roll.
    if (layout == ReceiptLayout::Narrow)
        return {8, 6.5, 11, 11, 1, 8};
    return {10, 8, 17, 15, 4, 16};
}

// Accumulates the receipt markup in m_html. It keeps references to the purchase and company, so it
// must not outlive them. build() appends every section without clearing m_html first.
class ReceiptHtml
{
public:
    ReceiptHtml(const Purchase &purchase, const ReceiptCompany &company, ReceiptLayout layout)
        : m_purchase(purchase)
        , m_company(company)
        , m_layout(layout)
        , m_metrics(metricsOf(layout))
        // Receipt printers print grey as sparse dots: the roll keeps every text and fill solid.
        , m_muted(css(narrow() ? Theme::text() : Theme::mutedText()))
        , m_accent(css(narrow() ? Theme::text() : Theme::tone(Tone::Gold).foreground))
        , m_boxFill(css(narrow() ? Theme::surface() : Theme::canvas()))
    {}

    QString build()
    {
        // The calls run top to bottom in the order the sections appear on the receipt.
        heading();
        detailRows();
        goldRows();
        stockRows();
        totals();
        paidLine();
        accountBox();
        notes();
        footer();
        return m_html;
    }

private:
    bool narrow() const { return m_layout == ReceiptLayout::Narrow; }

    QString logoTag() const
    {
        // With no logo stored, the product mark fills the logo's place in a square: 32 px on the
        // roll, 44 on a page.
        if (m_company.logo.isNull())
            return u"<img src=\"%1\" width=\"%2\" height=\"%2\">"_s.arg(kMarkUrl.toString(),
                                                                        str(narrow() ? 32 : 44));
        // A logo larger than the box is scaled down to fit with its proportions kept; one that
        // fits is shown at its own size and never enlarged. For example, 320×64 becomes 160×32,
        // while 100×40 stays 100×40.
        const QSizeF size = QSizeF(m_company.logo.size())
                                .scaled(QSizeF(kLogoMaxWidth, kLogoMaxHeight), Qt::KeepAspectRatio);
        const QSizeF shown
            = m_company.logo.width() <= kLogoMaxWidth && m_company.logo.height() <= kLogoMaxHeight
                  ? QSizeF(m_company.logo.size())
                  : size;
        // The sizes are rounded because the img width and height attributes take whole pixels.
        return u"<img src=\"%1\" width=\"%2\" height=\"%3\">"_s.arg(
            kLogoUrl.toString(), str(qRound(shown.width())), str(qRound(shown.height())));
    }

    void heading()
    {
        const QString name = u"<div style=\"font-size:%1pt; font-weight:bold;\">%2</div>"_s.arg(
            str(m_metrics.title), esc(m_company.displayName()));
        const QString subtitle
            = u"<div style=\"font-size:%1pt; color:%2;\">Receipt for gold purchased</div>"_s.arg(
                str(m_metrics.small + 1), m_muted);
        // On the roll the logo sits centred above the name. On a page they share a two-cell table,
        // and the width="1" cell shrinks to the logo.
        if (narrow()) {
            m_html += u"<p align=\"center\" style=\"margin:0;\">"_s + logoTag() + u"</p>"_s;
            m_html += u"<div align=\"center\" style=\"margin-top:4px;\">"_s + name + subtitle
                      + u"</div>"_s;
        } else {
            m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                      u"<td valign=\"middle\" width=\"1\">"_s
                      + logoTag() + u"</td><td valign=\"middle\" style=\"padding-left:14px;\">"_s
                      + name + subtitle + u"</td></tr></table>"_s;
        }
        // A voided purchase gets a bold line under the heading in the danger tone, carrying the
        // void reason, centred on the roll.
        if (m_purchase.isVoided()) {
            m_html += u"<p align=\"%1\" style=\"margin-top:8px; margin-bottom:0; font-size:%2pt;"
                      u" font-weight:bold; color:%3;\">VOIDED \u2014 %4</p>"_s.arg(
                          narrow() ? u"center"_s : u"left"_s,
                          str(m_metrics.body + 1),
                          css(Theme::tone(Tone::Danger).foreground),
                          esc(m_purchase.voidReason));
        }
        rule(2, Theme::text());
    }

    void rule(int thickness, const QColor &color)
    {
        // A rule is a one-cell table filled with the colour and sized to the thickness. The 1px
        // font size stops the empty cell's line height from making it taller than that. Half the
        // section gap goes above and below.
        m_html
            += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:%1px;"
               u" margin-bottom:%1px;\"><tr><td height=\"%2\" bgcolor=\"%3\" "
               u"style=\"font-size:1px;\">"
               u"</td></tr></table>"_s.arg(
                   str(m_metrics.sectionGap / 2), str(thickness), css(color));
    }

    void openRows() { m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">"_s; }
    void closeRows() { m_html += u"</table>"_s; }

    void row(const QString &label, const QString &value, bool strong = false)
    {
        // Labels sit left in the muted colour and values are right-aligned. Both are escaped here,
        // so callers pass plain text, not markup.
        m_html += u"<tr><td style=\"padding-top:%1px; padding-bottom:%1px; color:%2;\">%3</td>"
                  u"<td align=\"right\" style=\"padding-top:%1px; padding-bottom:%1px;%4\">%5</td>"
                  u"</tr>"_s.arg(str(m_metrics.rowPadding),
                                 m_muted,
                                 esc(label),
                                 strong ? u" font-weight:bold;"_s : QString(),
                                 esc(value));
    }

    void sectionHeading(const QString &title)
    {
        m_html
            += u"<p style=\"margin-top:%1px; margin-bottom:2px; font-size:%2pt; font-weight:bold;"
               u" color:%3;\">%4</p>"_s.arg(
                   str(m_metrics.sectionGap), str(m_metrics.small + 0.5), m_accent, esc(title));
    }

    void detailRows()
    {
        openRows();
        row(u"Receipt no."_s, formatReference(m_purchase.reference), true);
        row(u"Date"_s, formatDate(m_purchase.date));
        row(u"Customer"_s, m_purchase.partyName, true);
        // Any empty text, such as a missing phone, is shown as a dash rather than a blank cell.
        row(u"Customer no."_s, orDash(formatReference(m_purchase.partyCode)));
        row(u"Phone"_s, orDash(m_purchase.partyPhone));
        closeRows();
    }

    static QString orDash(const QString &text) { return text.isEmpty() ? u"\u2014"_s : text; }

    void goldRows()
    {
        sectionHeading(u"Gold"_s);
        openRows();
        const Purchase &p = m_purchase;
        // Refined gold lists the top and bottom readings, printing a missing reading as 0.
        // Unrefined gold lists the weight instead.
        if (p.isRefined()) {
            row(u"Top"_s, formatWeight(p.topMg.value_or(0), m_company.weightUnit));
            row(u"Bottom"_s, formatWeight(p.bottomMg.value_or(0), m_company.weightUnit));
            // Density, karat used, karat division and pounds appear only when both density and
            // karat used are present. Karat appears on its own whenever it is set.
            const bool worked = p.density && p.karatUsed;
            if (worked)
                row(u"Density"_s, twoDecimals(*p.density));
            if (p.karat)
                row(u"Karat"_s, twoDecimals(*p.karat));
            if (worked) {
                // The label shows the share taken off, (1 − kKaratAllowance) as a percentage with
                // one decimal.
                const QString allowance = QString::number((1 - kKaratAllowance) * 100, 'f', 1);
                row(u"Karat used (less "_s + allowance + u"%)"_s, twoDecimals(*p.karatUsed));
                if (p.priceFactor)
                    row(u"Karat division (\u00F7 "_s + QString::number(kReferenceKarat) + u')',
                        twoDecimals(*p.priceFactor));
                if (p.pounds)
                    row(u"Weight in pounds"_s, twoDecimals(*p.pounds));
            }
        } else {
            row(u"Weight"_s, formatWeight(p.weightMg, m_company.weightUnit));
            // The gram division is shown only for a positive weight. If priceUnrefined gives no
            // valuation, it prints 0.00.
            if (p.weightMg > 0) {
                const auto valuation = priceUnrefined(p.weightMg, p.goldBoardPricePesewas);
                row(u"Gram division (\u00F7 "_s + QString::number(kGramsPerDivision) + u')',
                    twoDecimals(valuation ? valuation->gramDivision : 0));
            }
        }
        closeRows();
    }

    void stockRows()
    {
        const Purchase &p = m_purchase;
        // A refined lot with a stock karat goes into stock as that karat followed by "K". Anything
        // else, including refined gold without a stock karat, reads "Unrefined".
        const QString lot = p.isRefined() && p.stockKarat ? QString::number(*p.stockKarat) + u'K'
                                                          : u"Unrefined"_s;
        // On the roll, rules use the text colour, matching the solid colours chosen in the
        // constructor.
        rule(1, narrow() ? Theme::text() : Theme::line());
        openRows();
        row(u"Into stock"_s, formatWeight(p.weightMg, m_company.weightUnit) + u" \u00B7 "_s + lot);
        row(u"Gold Board price"_s, cedis(p.goldBoardPricePesewas));
        closeRows();
    }

    void totals()
    {
        const Purchase &p = m_purchase;
        rule(1, narrow() ? Theme::text() : Theme::line());
        openRows();
        row(u"Value of gold"_s, cedis(p.amountPesewas), true);
        row(u"Paid for this lot"_s, cedis(p.paidPesewas));
        // The remainder line appears only when less than the value was paid. Paying the value or
        // more shows no such line.
        if (p.paidPesewas < p.amountPesewas)
            row(u"Left on account from this lot"_s, cedis(p.amountPesewas - p.paidPesewas));
        closeRows();
    }

    void paidLine()
    {
        const Purchase &p = m_purchase;
        // Any positive payment is labelled "Paid today", and nothing paid reads "Taken on
        // account". The payment method appears beneath in words.
        const QString label = p.paidPesewas > 0 ? u"Paid today"_s : u"Taken on account"_s;
        rule(2, Theme::text());
        m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                  u"<td style=\"font-size:%1pt; font-weight:bold;\">%2</td>"
                  u"<td align=\"right\" style=\"font-size:%1pt; font-weight:bold;\">%3</td></tr>"
                  u"<tr><td colspan=\"2\" style=\"color:%4;\">%5</td></tr></table>"_s.arg(
                      str(m_metrics.large),
                      esc(label),
                      esc(cedis(p.paidPesewas)),
                      m_muted,
                      esc(methodWords(p.method)));
    }

    void accountBox()
    {
        const Purchase &p = m_purchase;
        const qint64 balance = p.customerBalancePesewas;
        QString headline;
        QString explanation;
        // A positive balance means the company owes the customer, and a negative one means the
        // customer owes the company. The amount is negated so it always shows as positive.
        if (balance == 0) {
            headline = u"Settled in full"_s;
            explanation = u"All gold supplied has been paid for."_s;
        } else if (balance > 0) {
            headline = m_company.displayName() + u" owes "_s + cedis(balance);
            explanation = u"For gold supplied and not yet paid for."_s;
        } else {
            headline = p.partyName + u" owes "_s + cedis(-balance);
            explanation = u"Money taken against gold still to be supplied."_s;
        }
        // A bordered one-cell table with the box fill. Cell padding is 5 on the roll and 10 on a
        // page.
        m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\" border=\"1\""
                  u" style=\"margin-top:%2px; border-collapse:collapse; border-style:solid;"
                  u" border-color:%3;\"><tr><td bgcolor=\"%4\">"
                  u"<div style=\"font-size:%5pt; color:%6;\">Account after this</div>"
                  u"<div style=\"font-size:%7pt; font-weight:bold; margin-top:2px;\">%8</div>"
                  u"<div style=\"color:%6;\">%9</div></td></tr></table>"_s.arg(
                      str(narrow() ? 5 : 10),
                      str(m_metrics.sectionGap),
                      css(Theme::tone(Tone::Neutral).border),
                      m_boxFill,
                      str(m_metrics.small),
                      m_muted,
                      str(m_metrics.body + 1),
                      esc(headline),
                      esc(explanation));
    }

    void notes()
    {
        // Notes that are empty or only whitespace add no section. Otherwise the trimmed text is
        // shown, with its line breaks kept by esc.
        if (m_purchase.notes.trimmed().isEmpty())
            return;
        sectionHeading(u"Notes"_s);
        m_html += u"<p style=\"margin-top:0;\">"_s + esc(m_purchase.notes.trimmed()) + u"</p>"_s;
    }

    QString signature(const QString &caption) const
    {
        // Leaves space to sign (28 px on the roll, 44 on a page), then a 1px line in the text
        // colour with the caption below.
        return u"<td valign=\"bottom\" style=\"padding-top:%1px;\">"
               u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
               u"<td height=\"1\" bgcolor=\"%2\" style=\"font-size:1px;\"></td></tr></table>"
               u"<div style=\"font-size:%3pt; color:%4; margin-top:3px;\">%5</div></td>"_s.arg(
                   str(narrow() ? 28 : 44),
                   css(Theme::text()),
                   str(m_metrics.small),
                   m_muted,
                   esc(caption));
    }

    void footer()
    {
        const Purchase &p = m_purchase;
        m_html += u"<p style=\"margin-top:%1px; font-size:%2pt; color:%3;\">%4</p>"_s.arg(
            str(m_metrics.sectionGap),
            str(m_metrics.small + 0.5),
            m_muted,
            esc(u"Paid by "_s + p.createdByName + u" \u00B7 "_s + formatDateTime(p.createdAt)));
        const QString customer = signature(u"Customer signature"_s);
        const QString business = signature(u"For "_s + m_company.displayName());
        // The roll stacks the two signatures in separate rows. A page puts them side by side with
        // a 12% gap between.
        if (narrow()) {
            m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"_s + customer
                      + u"</tr><tr>"_s + business + u"</tr></table>"_s;
        } else {
            m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"_s + customer
                      + u"<td width=\"12%\"></td>"_s + business + u"</tr></table>"_s;
        }
        // The closing line pairs a 10 px product mark with the product name.
        m_html += u"<p align=\"center\" style=\"margin-top:%1px; font-size:%2pt; color:%3;\">"
                  u"<img src=\"%4\" width=\"10\" height=\"10\"> Powered by %5</p>"_s.arg(
                      str(m_metrics.sectionGap),
                      str(m_metrics.small),
                      m_muted,
                      kMarkUrl.toString(),
                      esc(kProductName));
    }

    const Purchase &m_purchase;
    const ReceiptCompany &m_company;
    ReceiptLayout m_layout;
    Metrics m_metrics;
    QString m_muted;
    QString m_accent;
    QString m_boxFill;
    QString m_html;
};

// Lays the document out on the printer's pages and paints them, at the printer's resolution.
void printDocument(QTextDocument &document, QPrinter &printer)
{
    // The document is laid out against the printer, so text is measured at the printer's
    // resolution. Its page size is set to the printable rect in device pixels, which makes
    // pageCount follow the paper.
    QPainter painter(&printer);
    document.documentLayout()->setPaintDevice(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    document.setPageSize(page.size());
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0)
            printer.newPage();
        painter.save();
        // Each page shifts the document up by its offset and clips to that slice. With pages 3000
        // px high, index 1 draws document y 3000–6000 at the top of the sheet.
        painter.translate(0, -index * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, index * page.height(), page.width(), page.height());
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

QString ReceiptCompany::displayName() const
{
    // If there is no name, or the name is blank or only whitespace, the product name is used.
    // Otherwise the stored name is returned untrimmed.
    return businessName && !businessName->trimmed().isEmpty() ? *businessName : kProductName;
}

ReceiptLayout receiptLayoutFor(const QPageLayout &pageLayout)
{
    // The full paper rect, margins included, decides the layout. An 80 mm roll is narrow, while A4
    // at 210 mm gets the page layout.
    return pageLayout.fullRect(QPageLayout::Millimeter).width() <= kNarrowPaperMaxMm
               ? ReceiptLayout::Narrow
               : ReceiptLayout::Page;
}

std::unique_ptr<QTextDocument>
receiptDocument(const Purchase &purchase, const ReceiptCompany &company, ReceiptLayout layout)
{
    auto document = std::make_unique<QTextDocument>();
    // The body size becomes the default font, so rows without their own font-size use it. Document
    // margin 0 leaves the margins to the printer or the on-screen card.
    const Metrics metrics = metricsOf(layout);
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(metrics.body);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    document->setDefaultStyleSheet(u"body { color: %1; }"_s.arg(css(Theme::text())));
    // The mark is always registered. The logo is added only when present, and logoTag then uses
    // the mark instead, so each img tag names a registered image.
    document->addResource(QTextDocument::ImageResource, kMarkUrl, productMark(96));
    if (!company.logo.isNull())
        document->addResource(QTextDocument::ImageResource, kLogoUrl, company.logo);
    // The images are already registered when the markup that names them is set.
    document->setHtml(ReceiptHtml(purchase, company, layout).build());
    return document;
}

void printReceipt(const Purchase &purchase, const ReceiptCompany &company, QPrinter &printer)
{
    const auto document
        = receiptDocument(purchase, company, receiptLayoutFor(printer.pageLayout()));
    printDocument(*document, printer);
}

} // namespace tamrik
