#pragma once

#include <QWidget>

#include <functional>

namespace tamrik {

struct Purchase;

// The last cell of a register row: a "Receipt" link, then a "Voided" badge when the purchase is
// voided, else a "Void" button when the role may void.
class PurchaseRowActions final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseRowActions)

public:
    struct Actions
    {
        std::function<void()> openReceipt;
        // None when the role may not void.
        std::function<void()> voidPurchase;
    };

    PurchaseRowActions(const Purchase &purchase, Actions actions, QWidget *parent = nullptr);
};

} // namespace tamrik
