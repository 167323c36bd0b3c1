#pragma once

#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "money/expenselist.h"

#include <QPointer>

class QComboBox;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class ConfirmDialog;
class ExpenseDialog;
class ExportButton;
class ListPanel;
class RangeSelect;
class RecordedByFilter;
class StatCard;

// The expenses (/expenses): the period's spend and count, the list paged by the server with its
// search, period, recorder and category filters, the export, the record dialog and the void
// confirmation.
class ExpensesPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpensesPage)

public:
    ExpensesPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    StatCard *spentCard() const { return m_spent; }
    StatCard *countCard() const { return m_count; }
    RangeSelect *periodFilter() const { return m_period; }
    QComboBox *categoryFilter() const { return m_category; }
    ExportButton *exportButton() const { return m_export; }
    QPushButton *recordButton() const { return m_record; }
    ExpenseDialog *dialog() const;
    ConfirmDialog *voidConfirmation() const;

    void openRecordDialog();
    void openVoid(const Expense &expense);

private:
    void filtersChanged();
    void refresh();

    ExpenseFilters m_filters;
    int m_page = 1;

    StatCard *m_spent;
    StatCard *m_count;
    QPushButton *m_record = nullptr;
    ListPanel *m_panel;
    RangeSelect *m_period;
    RecordedByFilter *m_recordedBy;
    QComboBox *m_category;
    ExportButton *m_export;
    ColumnModel<Expense> *m_model;
    Read<ExpensePage> m_list;
    QPointer<ExpenseDialog> m_dialog;
    QPointer<ConfirmDialog> m_void;
    Mutation<ExpenseVoid> *m_voidSave;
};

} // namespace tamrik
