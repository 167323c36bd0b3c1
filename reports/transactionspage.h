/*
 * Declares the transactions screen: the widgets it builds, read-only accessors to them, and the
 * state the filters write into.
 */
#pragma once

#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "money/types.h"
#include "reports/transactionfilters.h"

class QComboBox;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class KaratFilter;
class ListPanel;
class RangeSelect;
class RecordedByFilter;
class TransactionCards;

// The transactions register (/transactions): the company register in full, filtered, ordered,
// paged and totalled by the server, starting from the address's `q`; "Export CSV" saves the whole
// filtered register.
class TransactionsPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionsPage)

public:
    TransactionsPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    // These accessors hand out the child widgets and the current filter state; the page remains
    // their Qt parent.
    ListPanel *panel() const { return m_panel; }
    TransactionCards *cards() const { return m_cards; }
    RangeSelect *rangeSelect() const { return m_range; }
    QComboBox *movementFilter() const { return m_movement; }
    KaratFilter *karatFilter() const { return m_karat; }
    RecordedByFilter *recordedByFilter() const { return m_recordedBy; }
    QComboBox *undoneFilter() const { return m_undone; }
    QComboBox *orderFilter() const { return m_order; }
    QPushButton *exportButton() const { return m_export; }
    const TransactionFilters &filters() const { return m_filters; }
    int currentPage() const { return m_page; }

private:
    static QComboBox *choice(const QString &name, const QStringList &choices, QWidget *parent);
    void followAddress(const Location &location);
    void filtersChanged();
    void refresh();

    // The one filter set that both the list query and the export query are built from.
    TransactionFilters m_filters;
    // 1-based; pageChanged sets it, and filtersChanged puts it back to 1.
    int m_page = 1;
    ListPanel *m_panel;
    TransactionCards *m_cards;
    RangeSelect *m_range;
    QComboBox *m_movement;
    KaratFilter *m_karat;
    RecordedByFilter *m_recordedBy;
    QComboBox *m_undone;
    QComboBox *m_order;
    QPushButton *m_export;
    ColumnModel<RegisterRow> *m_model;
    // Created once in the constructor and then re-pointed by showRegisterPage, never replaced, so
    // its Query connection stays in place.
    Read<RegisterPage> m_list;
    // Owned as a Qt child of the page.
    Mutation<QueryParams, RegisterPage> *m_exportRun;
};

} // namespace tamrik
