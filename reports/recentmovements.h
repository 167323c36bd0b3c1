#pragma once

#include "core/saving/read.h"
#include "money/types.h"

#include <QWidget>

class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
struct AppContext;
class ListPanel;

// "Recent movements": the newest six rows of the company register in its compact columns, with
// the typed search; a row opens where it leads, and "All transactions" opens the register.
class RecentMovements final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecentMovements)

public:
    explicit RecentMovements(AppContext &context, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    QPushButton *allButton() const { return m_all; }
    const QList<RegisterRow> &rows() const;

private:
    void refresh();

    AppContext &m_context;
    ListPanel *m_panel;
    QPushButton *m_all;
    ColumnModel<RegisterRow> *m_model;
    Read<RegisterPage> m_list;
};

} // namespace tamrik
