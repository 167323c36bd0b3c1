/*
 * Renders a day summary as a printable rich-text document. DayHtml accumulates HTML through calls
 * made in a fixed order by companyDayDocument or ownDayDocument, and escapes every piece of data.
 * document() then turns that HTML into a QTextDocument sized to the A4 paint area at 96 layout
 * pixels per inch, with the logo registered as an image resource. printDayDocument applies the
 * same dayPageLayout to the printer, so the document's size and the printer's pages agree.
 */
#include "money/daydocument.h"

#include "core/export/printtable.h"
#include "core/formats.h"
#include "core/ui/theme.h"
#include "host/brandmark.h"
#include "money/daycards.h"
#include "money/dayfigures.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Only names the logo image: the letterhead's img tag points to it, and document() registers the
// image under it.
const QUrl kLogoUrl(u"tamrik-day:logo"_s);
constexpr int kLogoHeight = 48;
constexpr double kMarkWidth = 64;
// Document pixels per inch: the page is laid out at screen resolution and scaled to the printer.
constexpr double kLayoutDpi = 96;

QPageLayout dayPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       QPageLayout::Portrait,
                       QMarginsF(14, 14, 14, 14),
                       QPageLayout::Millimeter);
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString css(const QColor &color)
{
    return color.name();
}

QImage brandMarkImage()
{
    // Drawn at twice the mark's nominal size (a scale of 4, halved) so it stays sharp when scaled
    // onto the printer.
    const double scale = 4;
    QImage image(int(kBrandMarkWidth * scale / 2),
                 int(kBrandMarkHeight * scale / 2),
                 QImage::Format_ARGB32_Premultiplied);
    // Transparent, so only the mark itself shows on the page.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBrandMark(painter, QRectF(image.rect()));
    return image;
}

// The document's HTML, piece by piece; every piece of data passes through esc().
class DayHtml
{
public:
    explicit DayHtml(const DayLetterhead &head)
        : m_head(head)
    {}

    void letterhead()
    {
        // The brand mark gets width kMarkWidth and a height kept in its own proportions. A company
        // logo gets only a height, kLogoHeight.
        const QString mark
            = m_head.logo.isNull() ? u"<img src=\"%1\" width=\"%2\" height=\"%3\">"_s.arg(
                  kLogoUrl.toString(),
                  QString::number(int(kMarkWidth)),
                  QString::number(int(kMarkWidth * kBrandMarkHeight / kBrandMarkWidth)))
                                   : u"<img src=\"%1\" height=\"%2\">"_s.arg(
                                       kLogoUrl.toString(), QString::number(kLogoHeight));
        // The width-1 cell shrinks to fit the mark, leaving the rest of the row to the name and
        // the title.
        m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                  u"<td valign=\"middle\" width=\"1\">"_s
                  + mark
                  + u"</td><td valign=\"middle\" style=\"padding-left:14px;\">"
                    u"<div style=\"font-size:15pt; font-weight:bold;\">%1</div>"
                    u"<div style=\"font-size:11pt;\">%2</div>"_s.arg(esc(m_head.businessName),
                                                                     esc(m_head.title));
        // The closed-by line is left out while the day is open.
        if (!m_head.closedBy.isEmpty())
            m_html += u"<div style=\"font-size:9pt; color:%1;\">%2</div>"_s.arg(
                css(Theme::mutedText()), esc(m_head.closedBy));
        m_html += u"</td></tr></table><hr>"_s;
    }

    void cards(const QList<DayCard> &cards)
    {
        // All the cards go in one table row, side by side.
        m_html += u"<table width=\"100%\" cellspacing=\"6\" cellpadding=\"6\"><tr>"_s;
        for (const DayCard &card : cards) {
            m_html += u"<td style=\"border:1px solid %1;\" valign=\"top\">"
                      u"<div style=\"font-size:8pt; color:%2;\">%3</div>"
                      u"<div style=\"font-size:13pt; font-weight:bold;\">%4</div>"
                      u"<div style=\"font-size:8pt; color:%2;\">%5</div></td>"_s.arg(
                          css(Theme::line()),
                          css(Theme::mutedText()),
                          esc(card.label),
                          esc(card.value),
                          esc(card.note));
        }
        m_html += u"</tr></table>"_s;
    }

    void readings(const GoldIn &goldIn)
    {
        if (const std::optional<QString> line = readingsLine(goldIn))
            m_html += u"<p><b>Readings for the day</b> %1</p>"_s.arg(esc(*line));
    }

    void money(const QString &title, const QList<MoneyRow> &rows)
    {
        heading(title);
        m_html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>"
                  u"<td></td><td align=\"right\" style=\"color:%1;\">Money out (GH\u20B5)</td>"
                  u"<td align=\"right\" style=\"color:%1;\">Money in (GH\u20B5)</td></tr>"_s.arg(
                      css(Theme::mutedText()));
        for (const MoneyRow &row : rows) {
            QString style;
            // Total rows are bold, Aside rows are muted and other rows are unstyled. Style is
            // built from fixed strings, so only the data is escaped.
            if (row.style == MoneyRow::Style::Total)
                style = u"font-weight:bold;"_s;
            else if (row.style == MoneyRow::Style::Aside)
                style = u"color:%1;"_s.arg(css(Theme::mutedText()));
            m_html += u"<tr style=\"%1\"><td>%2</td><td align=\"right\">%3</td>"
                      u"<td align=\"right\">%4</td></tr>"_s.arg(style,
                                                                esc(row.label),
                                                                esc(moneyCell(row.outPesewas)),
                                                                esc(moneyCell(row.inPesewas)));
        }
        m_html += u"</table>"_s;
    }

    void checks(const QList<DayCheck> &checks)
    {
        heading(u"Checks"_s);
        for (const DayCheck &check : checks) {
            // A check that is in order gets a tick in the success colour; any other gets a warning
            // sign in the warning colour.
            const QColor colour
                = Theme::tone(check.inOrder ? Tone::Success : Tone::Warning).foreground;
            m_html
                += u"<p style=\"margin:2px 0;\"><span style=\"color:%1;\">%2</span> %3</p>"_s.arg(
                    css(colour), check.inOrder ? u"\u2713"_s : u"\u26A0"_s, esc(check.text));
        }
    }

    void figures(const std::optional<DayFigureList> &list)
    {
        // An absent list adds neither a heading nor a table.
        if (!list)
            return;
        heading(list->title);
        m_html += u"<table width=\"60%\" cellspacing=\"0\" cellpadding=\"3\">"_s;
        for (const auto &[label, value] : list->rows)
            m_html
                += u"<tr><td>%1</td><td align=\"right\">%2</td></tr>"_s.arg(esc(label), esc(value));
        m_html += u"</table>"_s;
    }

    std::unique_ptr<QTextDocument> document() const
    {
        auto document = std::make_unique<QTextDocument>();
        QFont font(u"DejaVu Sans"_s);
        font.setPointSizeF(9.5);
        document->setDefaultFont(font);
        document->setDocumentMargin(0);
        // The A4 paint area, 182 mm wide after two 14 mm margins, is about 516 points; multiplied
        // by 96/72 that is about 688 layout pixels.
        document->setPageSize(dayPageLayout().paintRect(QPageLayout::Point).size()
                              * (kLayoutDpi / 72.0));
        // Registered before setHtml so the img tag resolves to the company logo, or to the drawn
        // brand mark when there is none.
        document->addResource(QTextDocument::ImageResource,
                              kLogoUrl,
                              m_head.logo.isNull() ? brandMarkImage() : m_head.logo);
        document->setHtml(m_html);
        return document;
    }

private:
    void heading(const QString &title)
    {
        m_html += u"<p style=\"margin-top:14px; font-size:11pt; font-weight:bold;\">%1</p>"_s.arg(
            esc(title));
    }

    // Held by reference, so a DayHtml must not outlive the letterhead it was made with; both
    // callers keep it as a local.
    const DayLetterhead &m_head;
    QString m_html;
};

} // namespace

std::unique_ptr<QTextDocument>
companyDayDocument(const DaySummary &day, const DayLetterhead &head, const QString &today)
{
    // The order of these calls is the order of the sections on paper.
    DayHtml html(head);
    html.letterhead();
    html.cards(companyCards(day));
    html.readings(day.goldIn);
    html.money(u"Money"_s, companyMoneyRows(day));
    html.checks(companyChecks(day));
    // The margin comes before the money held; marginFigures adds nothing on a day with no
    // deliveries.
    html.figures(marginFigures(day));
    html.figures(moneyHeldFigures(day, today));
    return html.document();
}

std::unique_ptr<QTextDocument>
ownDayDocument(const OwnDaySummary &day, const DayLetterhead &head, const QString &today)
{
    DayHtml html(head);
    html.letterhead();
    html.cards(ownCards(day, today));
    html.readings(day.goldIn);
    // The own view has no margin or money-held lists; only the holding list follows the checks,
    // and only when there is a holding.
    html.money(u"Your money with customers"_s, ownMoneyRows(day));
    html.checks(ownChecks(day));
    html.figures(holdingFigures(day));
    return html.document();
}

bool printDayDocument(QTextDocument &document, QPrinter &printer)
{
    // The same layout that sized the document, so its pages match the printer's.
    printer.setPageLayout(dayPageLayout());
    return printDocument(document, printer);
}

QString letterheadClosedLine(const DayClose &close)
{
    return u"Closed by "_s + close.closedByName + u", "_s + formatDateTime(close.closedAt);
}

} // namespace tamrik
