#pragma once

#include <QWidget>

namespace tamrik {

class CompanyUnits;
class StatCard;
struct RegisterTotals;

// The transactions register's four figures of the filtered whole: gold in (weight, with its
// value in the note), gold out (value, with its weight in the note), money out and money in.
class TransactionCards final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionCards)

public:
    TransactionCards(const CompanyUnits &units, QWidget *parent = nullptr);

    void setTotals(const RegisterTotals &totals);

    StatCard *goldIn() const { return m_goldIn; }
    StatCard *goldOut() const { return m_goldOut; }
    StatCard *moneyOut() const { return m_moneyOut; }
    StatCard *moneyIn() const { return m_moneyIn; }

private:
    const CompanyUnits &m_units;
    StatCard *m_goldIn;
    StatCard *m_goldOut;
    StatCard *m_moneyOut;
    StatCard *m_moneyIn;
};

} // namespace tamrik
