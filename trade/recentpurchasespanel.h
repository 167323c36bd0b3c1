#pragma once

#include "core/saving/read.h"
#include "trade/types.h"

#include <QWidget>

namespace tamrik {

class ListPanel;
struct AppContext;
template<class Row>
class ColumnModel;

// "Recent purchases" under the buy-gold form: the last eight lots, each with its receipt link.
class RecentPurchasesPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecentPurchasesPanel)

public:
    RecentPurchasesPanel(AppContext &context, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }

private:
    void refresh();

    Read<PurchasePage> m_read;
    ListPanel *m_panel;
    ColumnModel<Purchase> *m_model;
};

} // namespace tamrik
