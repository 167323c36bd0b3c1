/*
 * Builds the customer statement and the payment reminder as HTML strings, then turns each into a
 * QTextDocument. Record and settings text is escaped through esc before it joins the markup.
 * documentOf sets the shared font, margin and text colour and registers the product mark and any
 * logo as image resources. The img tags written by logoTag point to those resources. printOnPage
 * sizes the document to the printer's page before handing it to printDocument.
 */
#include "customers/statementdocument.h"

#include "core/export/printtable.h"
#include "core/formats.h"
#include "core/ui/letterhead.h"
#include "core/ui/theme.h"
#include "customers/accountwords.h"
#include "customers/statementtexts.h"
#include "trade/valuation.h"

#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// These URLs are only keys: documentOf registers images under the same URLs, so the img tags
// resolve without reading any file.
const QUrl kLogoUrl(u"tamrik-statement:logo"_s);
const QUrl kMarkUrl(u"tamrik-statement:mark"_s);
// The logo's box on the letterhead, in document pixels, its proportions kept.
constexpr int kLogoMaxWidth = 160;
constexpr int kLogoMaxHeight = 48;
// The product mark is drawn as a square of this many pixels.
constexpr int kMarkSize = 44;
// Sizes are CSS pixels of a 96 dpi layout; printing scales the page onto the paper.
constexpr double kLayoutDpi = 96.0;

// The one way any text from a record or the settings enters the documents' markup.
QString esc(const QString &text)
{
    // Escaping comes first; inserting the br tags before escaping would turn them into visible
    // text.
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

QString css(const QColor &color)
{
    // HexRgb gives the #rrggbb form without alpha, which the HTML subset of QTextDocument accepts.
    return color.name(QColor::HexRgb);
}

QString muted(const QString &html)
{
    return u"<span style=\"color:%1;\">%2</span>"_s.arg(css(Theme::mutedText()), html);
}

// An amount without its sign followed by its direction words in small muted type.
QString balanceHtml(qint64 balancePesewas)
{
    // Both the amount and the direction words pass through esc.
    return esc(amountWithoutSign(balancePesewas))
           + u" <span style=\"font-size:8pt; color:%1;\">%2</span>"_s.arg(
               css(Theme::mutedText()), esc(directionWords(balancePesewas)));
}

QString amountOrEmpty(qint64 pesewas)
{
    // Zero gives an empty cell, so a line with only gold leaves its money-paid cell blank.
    return pesewas == 0 ? QString() : esc(formatAmount(pesewas));
}

QString logoTag(const StatementCompany &company)
{
    // Without a logo, the mark is shown as a kMarkSize square.
    if (company.logo.isNull())
        return u"<img src=\"%1\" width=\"%2\" height=\"%2\">"_s.arg(kMarkUrl.toString())
            .arg(kMarkSize);
    QSizeF shown(company.logo.size());
    // Only oversized logos are shrunk, keeping their proportions: 320x96 becomes 160x48, and
    // 400x50 becomes 160x20. Smaller logos keep their own size.
    if (shown.width() > kLogoMaxWidth || shown.height() > kLogoMaxHeight)
        shown.scale(QSizeF(kLogoMaxWidth, kLogoMaxHeight), Qt::KeepAspectRatio);
    return u"<img src=\"%1\" width=\"%2\" height=\"%3\">"_s.arg(kLogoUrl.toString())
        .arg(qRound(shown.width()))
        .arg(qRound(shown.height()));
}

// The logo or product mark, the business name and "Statement of account" over a rule.
QString letterhead(const StatementCompany &company)
{
    // The width of 1 on the first cell makes it shrink to the image, leaving the rest of the row
    // for the name.
    return u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
           u"<td valign=\"middle\" width=\"1\">%1</td>"
           u"<td valign=\"middle\" style=\"padding-left:14px;\">"
           u"<div style=\"font-size:16pt; font-weight:bold;\">%2</div>"
           u"<div style=\"color:%3;\">%4</div></td></tr></table>"
           u"<hr style=\"margin-top:8px; margin-bottom:8px;\">"_s.arg(
               logoTag(company),
               esc(company.businessName),
               css(Theme::mutedText()),
               esc(kStatementOfAccount.toString()));
}

QString joinPresent(const QStringList &parts)
{
    QStringList present;
    // Each part is trimmed and escaped, and parts that are blank after trimming are dropped. For
    // example, a phone "024" with an empty location gives "024"; two blank parts give an empty
    // string, which the caller skips.
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            present.append(esc(part.trimmed()));
    }
    return present.join(u" \u00B7 "_s);
}

QString cell(const QString &html, bool right = false, bool header = false)
{
    // html must already be escaped. Header cells get the text colour on their bottom border and
    // bold type; body cells get the line colour.
    return u"<td%1 style=\"padding:5px 6px; border-bottom:1px solid %2;%3\">%4</td>"_s.arg(
        right ? u" align=\"right\""_s : QString(),
        css(header ? Theme::text() : Theme::line()),
        header ? u" font-weight:bold;"_s : QString(),
        html);
}

QString balanceLine(const QString &label, qint64 balancePesewas)
{
    return u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:8px;"
           u" margin-bottom:8px;\"><tr><td style=\"font-weight:bold;\">%1</td>"
           u"<td align=\"right\" style=\"font-weight:bold;\">%2</td></tr></table>"_s.arg(
               esc(label), balanceHtml(balancePesewas));
}

QString linesTable(const Statement &statement)
{
    QString html = u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
                   u"style=\"border-collapse:collapse;\"><thead><tr>"_s;
    html += cell(u"Date"_s, false, true) + cell(u"Reference"_s, false, true)
            + cell(u"Description"_s, false, true) + cell(u"Gold supplied (GH\u20B5)"_s, true, true)
            + cell(u"Money paid (GH\u20B5)"_s, true, true)
            + cell(u"Balance (GH\u20B5)"_s, true, true) + u"</tr></thead>"_s;
    // A statement with no lines gets a single row spanning all six columns instead of an empty
    // body.
    if (statement.lines.isEmpty()) {
        html
            += u"<tr><td colspan=\"6\" align=\"center\" style=\"padding:16px;\">%1</td></tr>"_s.arg(
                muted(esc(kNoActivity.toString())));
    }
    for (const StatementLine &line : statement.lines) {
        // Each line shows its gold and paid amounts, blank when zero, and the running balance with
        // its direction words.
        html += u"<tr>"_s + cell(esc(formatDate(line.date)))
                + cell(esc(formatReference(line.reference))) + cell(esc(line.description))
                + cell(amountOrEmpty(line.goldPesewas), true)
                + cell(amountOrEmpty(line.paidPesewas), true)
                + cell(balanceHtml(line.balancePesewas), true) + u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

std::unique_ptr<QTextDocument> documentOf(const QString &html, const StatementCompany &company)
{
    // The caller owns the returned document.
    auto document = std::make_unique<QTextDocument>();
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    // No document margin, so the screen card and the printer's page rect decide the margins.
    document->setDocumentMargin(0);
    document->setDefaultStyleSheet(u"body { color: %1; }"_s.arg(css(Theme::text())));
    // The mark is always registered and the logo only when present, matching the choice logoTag
    // makes.
    document->addResource(QTextDocument::ImageResource, kMarkUrl, productMark(96));
    if (!company.logo.isNull())
        document->addResource(QTextDocument::ImageResource, kLogoUrl, company.logo);
    document->setHtml(html);
    return document;
}

} // namespace

std::unique_ptr<QTextDocument> statementDocument(const Statement &statement,
                                                 const StatementCompany &company,
                                                 StatementMedium medium)
{
    QString html;
    // On paper the letterhead, the customer, their contact line and the print date come first. On
    // screen only the heading and an explanation of the columns are shown.
    if (medium == StatementMedium::Paper) {
        html += letterhead(company);
        html += u"<div style=\"font-size:12pt; font-weight:bold;\">%1</div>"_s.arg(
            esc(statement.partyName));
        const QString contact = joinPresent({statement.partyPhone, statement.partyLocation});
        if (!contact.isEmpty())
            html += u"<div>%1</div>"_s.arg(contact);
        html += u"<div style=\"margin-bottom:8px;\">%1</div>"_s.arg(muted(esc(
            periodInWords(statement) + u" \u00B7 Printed "_s + formatDate(statement.generatedOn))));
    } else {
        html += u"<div style=\"font-size:12pt; font-weight:bold;\">%1</div>"_s.arg(
            esc(kStatementOfAccount.toString()));
        html += u"<p style=\"margin-top:4px;\">%1</p>"_s.arg(
            muted(esc(periodInWords(statement)
                      + u". Voided records are left out. Gold supplied adds to what is due to the "
                        u"customer; money paid to them takes it off."_s)));
    }
    // Both media share the body: opening balance, the lines and closing balance.
    html += balanceLine(u"Opening balance"_s, statement.openingBalancePesewas);
    html += linesTable(statement);
    html += balanceLine(u"Closing balance"_s, statement.closingBalancePesewas);
    return documentOf(html, company);
}

std::unique_ptr<QTextDocument> reminderDocument(const Statement &statement,
                                                const StatementCompany &company)
{
    const QString generatedOn = formatDate(statement.generatedOn);
    QString html = letterhead(company);
    html += u"<div>%1</div>"_s.arg(esc(generatedOn));
    html += u"<div style=\"font-weight:bold;\">%1</div>"_s.arg(esc(statement.partyName));
    if (!statement.partyLocation.trimmed().isEmpty())
        html += u"<div>%1</div>"_s.arg(esc(statement.partyLocation.trimmed()));
    html += u"<p style=\"margin-top:16px; font-weight:bold;\">Payment reminder</p>"_s;
    html += u"<p>%1</p>"_s.arg(esc(u"Dear "_s + statement.partyName + u","_s));
    // The closing balance is negated so a negative balance reads as a positive amount; a closing
    // balance of -150000 pesewas prints as formatMoney(150000).
    html += u"<p>%1<b>%2</b>%3</p>"_s.arg(
        esc(u"Our records show "_s),
        esc(formatMoney(-statement.closingBalancePesewas)),
        esc(u" paid to you ahead of gold not yet supplied, as at "_s + generatedOn
            + u". We would be grateful if you could settle it, in gold or in cash, at your "
              u"earliest convenience."_s));
    html += u"<p>%1</p>"_s.arg(
        esc(u"If you have already paid, please ignore this reminder and accept our thanks. If "
            u"something doesn't look right, contact us and we will check it with you."_s));
    html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
            u"style=\"border-collapse:collapse; margin-top:8px; margin-bottom:16px;\">"
            u"<thead><tr>"_s
            + cell(u"Date"_s, false, true) + cell(u"Reference"_s, false, true)
            + cell(u"Description"_s, false, true) + cell(u"Amount (GH\u20B5)"_s, true, true)
            + u"</tr></thead>"_s;
    // Only the lines that reminderLines picks are listed, with their paid amount in the single
    // amount column.
    for (const StatementLine &line : reminderLines(statement.lines)) {
        html += u"<tr>"_s + cell(esc(formatDate(line.date)))
                + cell(esc(formatReference(line.reference))) + cell(esc(line.description))
                + cell(esc(formatAmount(line.paidPesewas)), true) + u"</tr>"_s;
    }
    html += u"</table><p>Thank you for your business.</p>"_s;
    html += u"<p style=\"font-weight:bold;\">%1</p>"_s.arg(esc(company.businessName));
    return documentOf(html, company);
}

bool printOnPage(QTextDocument &document, QPrinter &printer)
{
    // The page rect is in points, 72 per inch, and is converted to 96-dpi layout pixels. An A4
    // page of 595x842 points becomes about 793x1123.
    const QSizeF points = printer.pageRect(QPrinter::Point).size();
    document.setPageSize(points * kLayoutDpi / 72.0);
    // Returns printDocument's result unchanged.
    return printDocument(document, printer);
}

} // namespace tamrik
