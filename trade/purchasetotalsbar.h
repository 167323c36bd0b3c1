#pragma once

#include <QFrame>

class QLabel;

namespace tamrik {

class CompanyUnits;
struct PurchaseTotals;

// The bar under the purchases register: the number of lots, the summed readings of the refined
// ones, the weight and the value in bold, and a muted reminder that voided lots are left out. The
// figures wrap as whole parts when the window is narrow.
class PurchaseTotalsBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseTotalsBar)

public:
    explicit PurchaseTotalsBar(QWidget *parent = nullptr);

    void setTotals(const PurchaseTotals &totals, const CompanyUnits &units);
    // What the bar says, as one line of plain text.
    QString text() const;

private:
    QLabel *m_figures;
    QLabel *m_leftOut;
};

} // namespace tamrik
