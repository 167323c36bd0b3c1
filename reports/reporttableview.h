#pragma once

#include "reports/financialrows.h"

#include <QFrame>

class QLabel;

namespace tamrik {

class DataTable;
template<class Row>
class ColumnModel;

// A report table in a card: its title with the subtitle at the right, then the rows with the
// amounts right-aligned, bold rows bold and muted rows and explanations muted.
class ReportTableView final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportTableView)

public:
    explicit ReportTableView(const ReportTable &table, QWidget *parent = nullptr);

    // The same table with new figures: the columns stay as first given.
    void setRows(const QList<ReportRow> &rows);

    QString title() const;
    QString subtitle() const;
    QList<ReportRow> rows() const;
    DataTable *table() const { return m_table; }

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    DataTable *m_table;
    ColumnModel<ReportRow> *m_model;
};

} // namespace tamrik
