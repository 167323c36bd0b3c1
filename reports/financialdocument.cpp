/*
 * Produces the printable financial report as a QTextDocument built from HTML: the letterhead, a
 * period line with the units note, an optional profit error, the figure cards, then each table.
 * The document is sized to an A4 page with 14 mm margins at 96 pixels per inch. After the HTML is
 * laid out, keepTablesWhole moves tables that would straddle a page end to the next page. Printing
 * gives the printer the same page layout before calling printDocument, so both page sizes agree.
 */
#include "reports/financialdocument.h"

#include "core/export/printtable.h"
#include "core/ui/letterhead.h"
#include "core/ui/theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Document pixels per inch: the page is laid out at screen resolution and scaled to the printer.
constexpr double kLayoutDpi = 96;

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       QPageLayout::Portrait,
                       QMarginsF(14, 14, 14, 14),
                       QPageLayout::Millimeter);
}

// Every text from the paper passes through here before entering the HTML, so characters such as <
// and & print as text.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString cardsHtml(const QList<ReportCard> &cards)
{
    QString html = u"<table width=\"100%\" cellspacing=\"6\" cellpadding=\"6\"><tr>"_s;
    for (const ReportCard &card : cards) {
        // A card with a tone colours its value in that tone's foreground; other cards use the
        // normal text colour.
        const QColor valueColour = card.tone ? Theme::tone(*card.tone).foreground : Theme::text();
        // Each card cell asks for 25% of the width, which suits four cards in the one row.
        html += u"<td width=\"25%\" style=\"border:1px solid %1;\" valign=\"top\">"
                u"<div style=\"font-size:8pt; color:%2;\">%3</div>"
                u"<div style=\"font-size:13pt; font-weight:bold; color:%4;\">%5</div>"
                u"<div style=\"font-size:8pt; color:%2;\">%6</div></td>"_s.arg(
                    css(Theme::line()),
                    css(Theme::mutedText()),
                    esc(card.label),
                    css(valueColour),
                    esc(card.value),
                    esc(card.note));
    }
    return html + u"</tr></table>"_s;
}

QString cellHtml(const QString &text, bool right, const QString &style)
{
    return u"<td%1 style=\"padding:4px 6px;%2\">%3</td>"_s.arg(
        right ? u" align=\"right\""_s : QString(), style, esc(text));
}

// One table: its title row, its header row ruled off, then its rows.
QString tableHtml(const ReportTable &table)
{
    const qsizetype columns = table.headers.size();
    const QString muted = u" color:%1; font-size:8pt;"_s.arg(css(Theme::mutedText()));
    // When the table is explained, its last column holds explanations, which are muted and left
    // aligned rather than right aligned.
    const auto isExplanation = [&](qsizetype c) {
        return table.explained && c == columns - 1;
    };
    QString html = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
                   u"style=\"margin-top:14px; border-collapse:collapse;\">"_s;
    html += u"<tr><td colspan=\"%1\" style=\"padding:4px 6px;\"><span style=\"font-size:11pt; "
            u"font-weight:bold;\">%2</span> <span style=\"%3\">%4</span></td></tr>"_s.arg(
                QString::number(columns), esc(table.title), muted, esc(table.subtitle));
    html += u"<tr>"_s;
    for (qsizetype c = 0; c < columns; ++c) {
        // The first header stays left aligned above the row labels; the other headers are right
        // aligned, except an explanation column.
        html += cellHtml(table.headers.at(c),
                         c > 0 && !isExplanation(c),
                         u" border-bottom:1px solid %1;%2"_s.arg(css(Theme::text()), muted));
    }
    html += u"</tr>"_s;
    for (const ReportRow &row : table.rows) {
        QString rowStyle = u" border-bottom:1px solid %1;"_s.arg(css(Theme::line()));
        if (row.emphasis == RowEmphasis::Bold)
            rowStyle += u" font-weight:bold; background-color:%1;"_s.arg(css(Theme::canvas()));
        // Muted rows grey all their cells; bold rows also get the canvas background.
        const QString rowMuted = row.emphasis == RowEmphasis::Muted ? muted : QString();
        html += u"<tr>"_s + cellHtml(row.label, false, rowStyle + rowMuted);
        for (qsizetype c = 1; c < columns; ++c) {
            // Cells are offset by one because column 0 holds the label; a row with fewer cells
            // gets empty strings from value().
            html += cellHtml(row.cells.value(c - 1),
                             !isExplanation(c),
                             rowStyle + (isExplanation(c) ? muted : rowMuted));
        }
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

// A table that would run over a page end starts on the next page instead, unless it is longer
// than a page.
void keepTablesWhole(QTextDocument &document)
{
    const double pageHeight = document.pageSize().height();
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table == nullptr)
            continue;
        const QRectF box = document.documentLayout()->frameBoundingRect(table);
        // A table is left alone if it is at least a page tall, or if its top and bottom fall on
        // the same page. With pages 1000 high, a box from 950 to 1050 has its top on page 0 and
        // its bottom (1049) on page 1, so it is moved.
        if (box.height() >= pageHeight
            || int(box.top() / pageHeight) == int((box.bottom() - 1) / pageHeight))
            continue;
        QTextTableFormat format = table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
}

} // namespace

std::unique_ptr<QTextDocument> financialDocument(const FinancialReportPaper &paper)
{
    QString html = letterheadHtml(paper.businessName, paper.logo, u"Financial report"_s);
    html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
            u"<td>%1</td><td align=\"right\" style=\"color:%2;\">%3</td></tr></table>"_s.arg(
                esc(paper.periodLine), css(Theme::mutedText()), esc(periodUnits()));
    if (!paper.profitError.isEmpty())
        html += u"<p style=\"color:%1;\">%2</p>"_s.arg(css(Theme::tone(Tone::Danger).foreground),
                                                       esc(paper.profitError));
    if (!paper.cards.isEmpty())
        html += cardsHtml(paper.cards);
    for (const ReportTable &table : paper.tables)
        html += tableHtml(table);

    auto document = std::make_unique<QTextDocument>();
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(9.5);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    document->setDefaultStyleSheet(u"body { color: %1; }"_s.arg(css(Theme::text())));
    // The A4 paint rectangle in points is scaled by 96/72 to layout pixels; for example, a width
    // of 555 pt becomes 740 px.
    document->setPageSize(reportPageLayout().paintRect(QPageLayout::Point).size()
                          * (kLayoutDpi / 72.0));
    addLetterheadImages(*document, paper.logo);
    document->setHtml(html);
    // This must come after setHtml, since it measures the laid-out tables.
    keepTablesWhole(*document);
    return document;
}

bool printFinancialDocument(QTextDocument &document, QPrinter &printer)
{
    printer.setPageLayout(reportPageLayout());
    return printDocument(document, printer);
}

} // namespace tamrik
