#pragma once

#include "core/router/page.h"
#include "customers/customerreads.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class CustomerDialog;
class ListPanel;
class MoneyDialog;
class PageHeader;
class PagedView;
class QueryState;
class StatCard;

// A customer's page (/customers/:id): the account at a glance in four cards, the notes, and every
// payment on the account; from here the customer is bought from, paid, shown their statement or
// edited.
class PartyPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyPage)

public:
    PartyPage(AppContext &context, const RouteMatch &match, QWidget *parent = nullptr);

    QueryState *state() const { return m_state; }
    QList<StatCard *> cards() const { return m_cards; }
    // The parts built once the account has loaded, and the dialogs open now; none otherwise.
    ListPanel *moneyPanel() const;
    QLabel *notes() const;
    MoneyDialog *moneyDialog() const;
    CustomerDialog *editDialog() const;
    QPushButton *editButton() const { return m_edit; }

private:
    QWidget *buildAccount(QWidget *parent);
    void showAccount();
    void showPayments();
    void refreshHeader();
    void openMoney();
    void openEdit();

    qint64 m_id;
    Read<CustomerAccount> m_account;
    PageHeader *m_header = nullptr;
    QueryState *m_state = nullptr;
    QPushButton *m_edit = nullptr;
    QList<StatCard *> m_cards;
    QPointer<QLabel> m_notes;
    QPointer<ListPanel> m_panel;
    ColumnModel<CustomerPayment> *m_model = nullptr;
    PagedView *m_paged;
    QPointer<MoneyDialog> m_moneyDialog;
    QPointer<CustomerDialog> m_editDialog;
};

} // namespace tamrik
