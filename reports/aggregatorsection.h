#pragma once

#include "reports/types.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tamrik {

struct AppContext;

// "Aggregator accounts": money owed to aggregators who paid in advance, and money due from those
// who took gold before paying, with the link to the aggregators. Hidden when the overview has no
// aggregator record.
class AggregatorSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AggregatorSection)

public:
    explicit AggregatorSection(AppContext &context, QWidget *parent = nullptr);

    void setBalances(const std::optional<AggregatorBalances> &balances);
    // Hidden whenever there is no aggregator record.
    void setAllowed(bool allowed);

    QString owedText() const;
    QString owedNote() const;
    QString dueText() const;
    QString dueNote() const;

private:
    void refresh();

    std::optional<AggregatorBalances> m_balances;
    QLabel *m_owed;
    QLabel *m_owedNote;
    QLabel *m_due;
    QLabel *m_dueNote;
    bool m_allowed = false;
};

} // namespace tamrik
