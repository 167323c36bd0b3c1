/*
 * Builds an export as a rich-text table and prints it. tableDocument lays out a QTextDocument in
 * 96 dpi units on the A4 landscape paint area: writeHeader adds a two-cell title band, and
 * writeRows adds the data table, whose first row repeats at the top of each page. printTable
 * checks the printer, sets the page, runs the print dialog, and builds the document only after the
 * dialog is accepted. printDocument scales that layout onto the printer's page and draws it one
 * page-high slice at a time.
 */
#include "core/export/printtable.h"

#include "core/formats.h"
#include "core/lists/listtexts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace tamrik {

namespace {

// Sizes are CSS pixels of a 96 dpi layout; the document is scaled onto the page when printed.
constexpr qreal kLayoutDpi = 96.0;
// Type sizes are in CSS pixels and are turned into points by points(): 10.5 px is 7.875 pt.
constexpr qreal kBodyPx = 10.5;
constexpr qreal kTitlePx = 16.0;
constexpr qreal kSmallPx = 9.0;
const QColor kInk(0x11, 0x18, 0x27);
const QColor kGrey(0x6b, 0x72, 0x80);
const QColor kDarkRule(0x37, 0x41, 0x51);
const QColor kLightRule(0xe5, 0xe7, 0xeb);

// Points are 1/72 inch and layout pixels 1/96 inch, so 16 px becomes 12 pt.
qreal points(qreal cssPixels)
{
    return cssPixels * 72.0 / kLayoutDpi;
}

QTextCharFormat
textFormat(qreal cssPixels, QFont::Weight weight = QFont::Normal, QColor color = kInk)
{
    QTextCharFormat format;
    format.setFontPointSize(points(cssPixels));
    format.setFontWeight(weight);
    format.setForeground(color);
    return format;
}

// Only a bottom rule is drawn, so rows are divided by horizontal lines with no vertical borders.
QTextTableCellFormat ruledCell(qreal bottom, const QColor &color)
{
    QTextTableCellFormat format;
    format.setBottomBorder(bottom);
    format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBottomBorderBrush(color);
    format.setTopBorder(0);
    format.setLeftBorder(0);
    format.setRightBorder(0);
    format.setTopPadding(4);
    format.setBottomPadding(4);
    format.setLeftPadding(6);
    format.setRightPadding(6);
    return format;
}

QTextBlockFormat cellBlock(bool numeric)
{
    QTextBlockFormat block;
    block.setAlignment(numeric ? Qt::AlignRight : Qt::AlignLeft);
    // Numeric cells never wrap, so a long amount stays on one line.
    block.setNonBreakableLines(numeric);
    return block;
}

bool isNumericCell(const ExportCell &cell)
{
    // Typed numbers always count as numeric; a text cell counts only when isNumericText accepts
    // it.
    if (std::holds_alternative<qint64>(cell) || std::holds_alternative<double>(cell))
        return true;
    const auto *text = std::get_if<QString>(&cell);
    return text && isNumericText(*text);
}

// A column's header is right-aligned when it has data and every non-empty cell is numeric.
QList<bool> numericColumns(const ExportRows &rows, int columns)
{
    QList<bool> numeric(columns, false);
    for (int c = 0; c < columns; ++c) {
        bool any = false;
        bool all = true;
        // Starts at row 1 to skip the header, and stops at the first non-numeric cell, since all
        // can no longer become true. Missing and empty cells are skipped: a column holding "12",
        // "" and "3.5" is numeric, while a column of only blanks is not.
        for (qsizetype r = 1; r < rows.size() && all; ++r) {
            if (c >= rows[r].size() || cellText(rows[r][c]).isEmpty())
                continue;
            any = true;
            all = isNumericCell(rows[r][c]);
        }
        numeric[c] = any && all;
    }
    return numeric;
}

void writeHeader(QTextCursor &cursor,
                 const QString &title,
                 const QString &businessName,
                 qint64 dataRows,
                 const QDateTime &printedAt)
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // A borderless table of one row and two columns spans the full width, giving a left block and
    // a right block side by side.
    QTextTable *header = cursor.insertTable(1, 2, format);
    // Both cells share a 2-wide rule in kInk with no side padding, so the rule runs unbroken under
    // the whole band.
    QTextTableCellFormat rule = ruledCell(2, kInk);
    rule.setBottomPadding(8);
    rule.setLeftPadding(0);
    rule.setRightPadding(0);
    header->cellAt(0, 0).setFormat(rule);
    header->cellAt(0, 1).setFormat(rule);

    QTextCursor left = header->cellAt(0, 0).firstCursorPosition();
    if (!businessName.isEmpty()) {
        QTextCharFormat business = textFormat(kSmallPx, QFont::DemiBold, kGrey);
        // The business name is small, grey and letter-spaced in uppercase, and sits on its own
        // line above the title.
        business.setFontCapitalization(QFont::AllUppercase);
        business.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        business.setFontLetterSpacing(1.0);
        left.insertText(businessName, business);
        left.insertBlock();
    }
    left.insertText(title, textFormat(kTitlePx, QFont::DemiBold));

    QTextCursor right = header->cellAt(0, 1).firstCursorPosition();
    right.setBlockFormat(cellBlock(true));
    // The date uses formatDate's day, month and year form, and the time is written as 24-hour
    // HH:mm.
    const QString printed = formatDate(printedAt.date().toString(Qt::ISODate))
                            + QStringLiteral(", ") + printedAt.toString(QStringLiteral("HH:mm"));
    right.insertText(QStringLiteral("Printed ") + printed,
                     textFormat(kBodyPx, QFont::Normal, kGrey));
    right.insertBlock(cellBlock(true));
    right.insertText(rowCountText(dataRows), textFormat(kBodyPx, QFont::Normal, kGrey));
    // Moves the outer cursor past the header table, so writeRows inserts after it and not inside
    // its last cell.
    cursor.movePosition(QTextCursor::End);
}

void writeRows(QTextCursor &cursor, const ExportRows &rows)
{
    // The column count is the widest row's length; shorter rows get blank cells instead of
    // shifting their columns.
    int columns = 0;
    for (const ExportRow &row : rows)
        columns = std::max(columns, int(row.size()));
    // With no rows, or only empty rows, no table is inserted and the header band stands alone.
    if (columns == 0)
        return;
    const QList<bool> numeric = numericColumns(rows, columns);

    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setTopMargin(14);
    // With a header row count of one, the layout repeats row 0 at the top of every page.
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(int(rows.size()), columns, format);

    const QTextTableCellFormat headerCell = ruledCell(1, kDarkRule);
    const QTextTableCellFormat dataCell = ruledCell(1, kLightRule);
    const QTextCharFormat headerText = textFormat(kBodyPx, QFont::DemiBold);
    const QTextCharFormat bodyText = textFormat(kBodyPx);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            cell.setFormat(r == 0 ? headerCell : dataCell);
            const ExportCell value = c < rows[r].size() ? rows[r][c] : ExportCell();
            // A header's alignment follows its column's data, while each data cell aligns by its
            // own content, so a text note inside a numeric column stays left-aligned.
            const bool right = r == 0 ? numeric[c] : isNumericCell(value);
            QTextCursor at = cell.firstCursorPosition();
            at.setBlockFormat(cellBlock(right));
            at.insertText(cellText(value), r == 0 ? headerText : bodyText);
        }
    }
    cursor.movePosition(QTextCursor::End);
}

QSizeF layoutPageSize()
{
    // Must stay equal to the layout in setUpTablePage, because printDocument stretches this page
    // onto the printer's page. Its paint rectangle in points, converted to 96 dpi units, is the
    // page size that the document paginates against.
    QPageLayout page(QPageSize(QPageSize::A4),
                     QPageLayout::Landscape,
                     QMarginsF(12, 14, 12, 14),
                     QPageLayout::Millimeter);
    return page.paintRect(QPageLayout::Point).size() * (kLayoutDpi / 72.0);
}

} // namespace

QString printingUnavailableText()
{
    return QStringLiteral("Printing is not available here");
}

std::unique_ptr<QTextDocument> tableDocument(const QString &title,
                                             const QString &businessName,
                                             const ExportRows &rows,
                                             const QDateTime &printedAt)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font;
    // If the first family is not installed, the system's general font is used instead.
    font.setFamilies({QStringLiteral("Segoe UI"),
                      QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    font.setPointSizeF(points(kBodyPx));
    document->setDefaultFont(font);
    // No document margin, because the page margins already come from the page layout.
    document->setDocumentMargin(0);
    document->setPageSize(layoutPageSize());

    QTextCursor cursor(document.get());
    // The row count shown excludes the header row; an empty export gives 0, not -1.
    writeHeader(cursor, title, businessName, std::max<qint64>(0, rows.size() - 1), printedAt);
    writeRows(cursor, rows);
    return document;
}

void setUpTablePage(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      QPageLayout::Landscape,
                                      QMarginsF(12, 14, 12, 14),
                                      QPageLayout::Millimeter));
}

bool printDocument(QTextDocument &document, QPrinter &printer)
{
    if (!printer.isValid())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QSizeF page = document.pageSize();
    // Scales layout units to printer device pixels on each axis separately. For a printer at 600
    // dpi, both factors are 600 / 96 = 6.25.
    painter.scale(printer.width() / page.width(), printer.height() / page.height());
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        // Page i is the band of the continuous layout from i times the page height to the next
        // multiple. Translating up by its top and clipping to it draws only that page.
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // The result of ending the painter is the overall result of the print.
    return painter.end();
}

PrintOutcome printTable(const QString &title,
                        const QString &businessName,
                        const ExportRows &rows,
                        QWidget *parent)
{
    // Checked before any dialog: an invalid printer gives Unavailable without asking the user
    // anything.
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid())
        return PrintOutcome::Unavailable;
    setUpTablePage(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // A rejected dialog gives Cancelled. The document is built only after the dialog is accepted,
    // stamped with the moment of printing.
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    const auto document = tableDocument(title, businessName, rows, QDateTime::currentDateTime());
    return printDocument(*document, printer) ? PrintOutcome::Printed : PrintOutcome::Unavailable;
}

} // namespace tamrik
