#pragma once

#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pagedview.h"

#include <functional>

namespace tamrik {

// A ListPanel over rows the screen holds whole: its search filters them on the client and a
// PagedView pages what matches, so typing or paging never asks the server again. The screen
// gives the rows whenever its read changes and the read's loading and error states.
template<class Row>
class LocalList final : public QObject
{
public:
    // No match function: the panel has no search.
    using Match = std::function<bool(const Row &row, const QString &search)>;

    LocalList(ListPanel *panel, QList<Column<Row>> columns, Match match = {})
        : QObject(panel)
        , m_panel(panel)
        , m_model(new ColumnModel<Row>(std::move(columns), this))
        , m_view(new PagedView(PagedView::kDefaultPageSize, this))
        , m_match(std::move(match))
    {
        m_panel->table()->setSourceModel(m_model);
        connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
            m_search = text;
            m_view->setPage(1);
            show();
        });
        connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
            m_view->setPage(page);
            show();
        });
        show();
    }

    ColumnModel<Row> *model() const { return m_model; }
    PagedView *view() const { return m_view; }

    void setRows(QList<Row> rows)
    {
        m_rows = std::move(rows);
        m_loaded = true;
        show();
    }
    // Before the first rows: placeholders while loading, else the message of a failed read.
    void setState(bool loading, const QString &error)
    {
        m_loading = loading;
        m_error = error;
        show();
    }
    // Every row the search lets through, on any page.
    QList<Row> matching() const
    {
        if (!m_match)
            return m_rows;
        QList<Row> rows;
        for (const Row &row : m_rows) {
            if (m_match(row, m_search))
                rows.append(row);
        }
        return rows;
    }

private:
    void show()
    {
        const QList<Row> rows = matching();
        m_view->setTotal(rows.size());
        m_model->setRows(m_view->rowsOf(rows));
        m_panel->setError(m_loaded ? QString() : m_error);
        m_panel->setLoading(!m_loaded && m_loading);
        m_panel->setTotal(rows.size());
        m_panel->setPaging(m_view->page(), m_view->pageSize());
    }

    ListPanel *m_panel;
    ColumnModel<Row> *m_model;
    PagedView *m_view;
    Match m_match;
    QList<Row> m_rows;
    QString m_search;
    bool m_loaded = false;
    bool m_loading = true;
    QString m_error;
};

} // namespace tamrik
