#pragma once

#include <QFrame>

#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace tamrik {

class DataTable;
class FlowLayout;
class Pager;
class ReadErrorView;

// A titled card around a DataTable: title, description and actions; when a search or filters are
// given, a tool row with the record count, the search field and the filters; under the table a
// footer with "Showing … of … records" and the Pager. A failed read shows its message and "Try
// again" in place of the table. It holds no state of its own: the screen owns the search text,
// filters, page and read, and passes them in.
class ListPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListPanel)

public:
    explicit ListPanel(const QString &title, QWidget *parent = nullptr);

    DataTable *table() const { return m_table; }
    void setTitle(const QString &title);
    void setDescription(const QString &description);
    void addAction(QWidget *action);
    // Shows the search field with its placeholder and accessible name ("Search" by default).
    void enableSearch(const QString &placeholder = {});
    void setSearchText(const QString &text);
    void addFilter(QWidget *filter);
    // The total of all matching rows; none means the number of rows in the table.
    void setTotal(std::optional<qint64> total);
    void setLoading(bool loading);
    // The message of a failed read, shown instead of the table; empty when the read did not fail.
    void setError(const QString &message);
    void setPaging(int page, int pageSize);

    QString countText() const;
    QString footerText() const;
    QString errorText() const;
    QLineEdit *searchField() const { return m_search; }
    Pager *pager() const { return m_pager; }
    // Where filters are made, so that adding them does not move them.
    QWidget *filterRow() const { return m_toolRow; }

Q_SIGNALS:
    void searchChanged(const QString &text);
    void pageChanged(int page);
    void retryRequested();

private:
    void refresh();
    qint64 total() const;

    QLabel *m_title;
    QLabel *m_description;
    QHBoxLayout *m_actions;
    QWidget *m_toolRow;
    QLabel *m_count;
    QLineEdit *m_search = nullptr;
    QAction *m_searchIcon = nullptr;
    FlowLayout *m_filters;
    DataTable *m_table;
    QWidget *m_errorRow;
    ReadErrorView *m_error;
    QWidget *m_footerRow;
    QLabel *m_footer;
    Pager *m_pager;
    std::optional<qint64> m_total;
    bool m_loading = false;
    QString m_errorText;
    bool m_paged = false;
    int m_page = 1;
    int m_pageSize = 25;
};

} // namespace tamrik
