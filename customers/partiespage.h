#pragma once

#include "core/router/page.h"
#include "customers/customerreads.h"
#include "customers/customerregister.h"

#include <QPointer>

class QComboBox;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class CustomerDialog;
class ExportButton;
class ListPanel;

// The customer register (/customers): the directory paged by the server with its search and
// balance filter, the export, and the customer dialog, which `new` in the address opens at once.
class PartiesPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartiesPage)

public:
    PartiesPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    QComboBox *balanceFilter() const { return m_balance; }
    ExportButton *exportButton() const { return m_export; }
    // The dialog open now, if any.
    CustomerDialog *dialog() const;

    void openNewCustomer();

private:
    QueryParams listQuery() const;
    void reread();
    void refresh();

    QString m_search;
    BalanceFilter m_filter = BalanceFilter::Everyone;
    int m_page = 1;

    ListPanel *m_panel;
    QComboBox *m_balance;
    ExportButton *m_export;
    ColumnModel<Customer> *m_model;
    Read<CustomerPage> m_list;
    QPointer<CustomerDialog> m_dialog;
};

} // namespace tamrik
