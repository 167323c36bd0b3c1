#pragma once

#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "stock/types.h"

#include <QPointer>

class QPushButton;

namespace tamrik {

template<class Row>
class LocalList;
class AggregatorDialog;
class ConfirmDialog;
class GoldOutDialog;
class ListPanel;
class PageHeader;
class QueryState;
class StatCard;

// What voiding a delivery sends.
struct DeliveryVoid
{
    qint64 deliveryId = 0;
    QString reason;
    QString requestId; // one per opening of the confirmation
};

// One aggregator (/aggregators/:id): its cards and notes, the account line by line and the
// deliveries, each paged on the client; "Gold out" records a delivery, "Edit" opens the
// aggregator dialog and "Void" voids a delivery after a reason is given.
class AggregatorPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AggregatorPage)

public:
    AggregatorPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    PageHeader *header() const { return m_header; }
    QueryState *state() const { return m_state; }
    // moneyReceivedCard, goldTakenCard or moneyOwedCard, once the aggregator has loaded.
    StatCard *card(const QString &name) const;
    ListPanel *accountPanel() const { return m_accountPanel; }
    ListPanel *deliveriesPanel() const { return m_deliveriesPanel; }
    // The dialogs open now, if any.
    GoldOutDialog *goldOutDialog() const;
    AggregatorDialog *editDialog() const;
    ConfirmDialog *voidDialog() const;

    void openGoldOut();
    void openEdit();
    void askVoid(qint64 deliveryId);

private:
    QWidget *buildSummary(QWidget *parent);
    void refresh();
    void showAccount();

    QString m_id;
    Read<Aggregator> m_aggregator;
    Read<AggregatorAccount> m_account;
    PageHeader *m_header;
    QPushButton *m_goldOutButton;
    QPushButton *m_editButton;
    QueryState *m_state;
    QPointer<QWidget> m_summary;
    ListPanel *m_accountPanel;
    ListPanel *m_deliveriesPanel;
    LocalList<AccountLine> *m_lines;
    LocalList<Delivery> *m_deliveries;
    Mutation<DeliveryVoid> *m_voidMutation;
    QPointer<GoldOutDialog> m_goldOut;
    QPointer<AggregatorDialog> m_edit;
    QPointer<ConfirmDialog> m_void;
};

} // namespace tamrik
