#pragma once

#include "trade/buygoldform.h"

#include <QFrame>

class QGridLayout;
class QLabel;

namespace tamrik {

// The card "Gold is worth" beside the buy-gold form: the value, its formula or what is wrong with
// the readings, the split between paying now and credit, and the working row by row.
class WorkingPanelView final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkingPanelView)

public:
    explicit WorkingPanelView(QWidget *parent = nullptr);

    void setPanel(const WorkingPanel &panel);
    const WorkingPanel &panel() const { return m_panel; }

private:
    // The most rows any form shows; their labels are made once and only filled afterwards.
    static constexpr int kMaxRows = 6;
    struct RowLabels
    {
        QLabel *name;
        QLabel *value;
        QLabel *sum;
    };

    WorkingPanel m_panel;
    QLabel *m_value;
    QLabel *m_formula;
    QWidget *m_split;
    QLabel *m_payingNow;
    QLabel *m_credit;
    QLabel *m_message;
    QLabel *m_empty;
    QWidget *m_rowsBox;
    QList<RowLabels> m_rows;
};

} // namespace tamrik
