#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "stock/types.h"

#include <QPointer>

namespace tamrik {

template<class Row>
class ColumnModel;
class AggregatorDialog;
class ExportButton;
class ListPanel;
class StatCard;
class StatGrid;

// The aggregator register (/aggregators): the directory paged by the server with its search, the
// three cards while every match is on the page, the export, and the aggregator dialog, which
// `new` in the address opens at once.
class AggregatorsPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AggregatorsPage)

public:
    AggregatorsPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    StatGrid *cards() const { return m_cards; }
    StatCard *card(int index) const { return m_cardList.value(index); }
    ExportButton *exportButton() const { return m_export; }
    // The dialog open now, if any.
    AggregatorDialog *dialog() const;

    void openNewAggregator();

private:
    void reread();
    void refresh();

    QString m_search;
    int m_page = 1;
    StatGrid *m_cards;
    QList<StatCard *> m_cardList;
    ListPanel *m_panel;
    ExportButton *m_export;
    ColumnModel<Aggregator> *m_model;
    Read<AggregatorList> m_list;
    QPointer<AggregatorDialog> m_dialog;
};

} // namespace tamrik
