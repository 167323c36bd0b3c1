/*
 * Shows a report table in a card. columnsOf turns the table's headers into columns. The first
 * column is the row label. Each further header c reads cell c-1 of the row. When the table is
 * explained, the last column is a muted, left-aligned explanation. The constructor sizes the
 * columns so that the words stretch and the figures fit their contents. setRows later swaps in new
 * rows under the same columns.
 */
#include "reports/reporttableview.h"

#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
#include "core/ui/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QVariant mutedRow(const ReportRow &row)
{
    // Only muted rows get a foreground; others return an empty variant and keep the table's
    // default colour.
    return row.emphasis == RowEmphasis::Muted ? QVariant(Theme::mutedText()) : QVariant();
}

QVariant muted(const ReportRow &)
{
    return Theme::mutedText();
}

// Long words are cut short on a narrow window; the whole text stays a hover away.
QVariant wholeLabel(const ReportRow &row)
{
    return row.label;
}

QVariant wholeExplanation(const ReportRow &row)
{
    // The tooltip reads the row's last cell, and an empty or missing one gives no tooltip.
    return row.cells.isEmpty() || row.cells.last().isEmpty() ? QVariant()
                                                             : QVariant(row.cells.last());
}

CellTextStyle boldRow(const ReportRow &row)
{
    return row.emphasis == RowEmphasis::Bold ? CellTextStyle::Bold : CellTextStyle::Plain;
}

QList<Column<ReportRow>> columnsOf(const ReportTable &table)
{
    QList<Column<ReportRow>> columns;
    columns.append({.key = u"label"_s,
                    .header = table.headers.value(0),
                    .cell = [](const ReportRow &row) { return QVariant(row.label); },
                    .foreground = mutedRow,
                    .toolTip = wholeLabel,
                    .textStyle = boldRow});
    for (qsizetype c = 1; c < table.headers.size(); ++c) {
        // For example, with headers [Item, A, B, Note] and explained set, columns 1 and 2 are
        // right-aligned figures and column 3 is the explanation.
        const bool explanation = table.explained && c == table.headers.size() - 1;
        columns.append(
            {.key = u"column%1"_s.arg(c),
             .header = table.headers.at(c),
             .cell = [c](const ReportRow &row) { return QVariant(row.cells.value(c - 1)); },
             .right = !explanation,
             .foreground = explanation ? muted : mutedRow,
             .toolTip = explanation ? wholeExplanation : nullptr,
             .textStyle = boldRow});
    }
    return columns;
}

} // namespace

ReportTableView::ReportTableView(const ReportTable &table, QWidget *parent)
    : QFrame(parent)
{
    setProperty("card", true);
    auto *column = new QVBoxLayout(this);
    sizes::setMargins(column, Space::Card);
    sizes::setSpacing(column, Space::Small);

    auto *heading = new QHBoxLayout;
    sizes::setSpacing(heading, Space::Medium);
    m_title = new QLabel(table.title, this);
    m_title->setObjectName(u"reportTableTitle"_s);
    // Plain text keeps the title and subtitle from being read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    setStyleProperty(m_title, "textRole", u"section"_s);
    heading->addWidget(m_title);
    m_subtitle = new QLabel(table.subtitle, this);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    m_subtitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleProperty(m_subtitle, "textRole", u"muted"_s);
    heading->addWidget(m_subtitle, 1);
    column->addLayout(heading);

    m_table = new DataTable(this);
    m_table->setAccessibleName(table.title);
    // The label column gives way first; the amounts are never scrolled out of sight.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_model = new ColumnModel<ReportRow>(columnsOf(table), this);
    // Rows are set before the model is attached, so the table first appears already filled.
    m_model->setRows(table.rows);
    m_table->setSourceModel(m_model);
    // Figures take the room they need; the labels and explanations share the rest, so the table
    // never runs wider than its card at any zoom.
    QHeaderView *header = m_table->horizontalHeader();
    // Which columns stretch is chosen one by one below, so the last section is not stretched by
    // default.
    header->setStretchLastSection(false);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // This matches columnsOf's explanation test. With four explained columns, columns 0 and 3
        // stretch and columns 1 and 2 fit their figures.
        const bool words = c == 0 || (table.explained && c == m_model->columnCount() - 1);
        header->setSectionResizeMode(c,
                                     words ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    column->addWidget(m_table);
}

void ReportTableView::setRows(const QList<ReportRow> &rows)
{
    // An unchanged list is not passed to the model, so equal figures cause no model update.
    if (rows != m_model->rows())
        m_model->setRows(rows);
}

QString ReportTableView::title() const
{
    return m_title->text();
}

QString ReportTableView::subtitle() const
{
    return m_subtitle->text();
}

QList<ReportRow> ReportTableView::rows() const
{
    return m_model->rows();
}

} // namespace tamrik

#include "moc_reporttableview.cpp"
