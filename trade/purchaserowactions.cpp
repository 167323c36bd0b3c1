/*
 * Builds the actions cell of one register row. The cell always starts with a link-styled receipt
 * button. It then shows a warning badge for a voided purchase, or else a small void button, but
 * only when a void callback was given. Each callback is moved into its button's connection, and a
 * trailing stretch keeps the controls packed to the left.
 */
#include "trade/purchaserowactions.h"

#include "core/ui/badge.h"
#include "core/ui/sizes.h"
#include "trade/purchaseregister.h"
#include "trade/types.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

PurchaseRowActions::PurchaseRowActions(const Purchase &purchase, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    sizes::setMargins(layout, Space::Medium, 0, Space::Medium, 0);
    sizes::setSpacing(layout, Space::Medium);

    auto *receipt = new QPushButton(kReceiptLabel.toString(), this);
    receipt->setObjectName(u"openReceipt"_s);
    receipt->setProperty("variant", u"link"_s);
    receipt->setCursor(Qt::PointingHandCursor);
    connect(receipt, &QPushButton::clicked, this, std::move(actions.openReceipt));
    layout->addWidget(receipt);

    // A voided purchase gets the badge even when voidPurchase is set, so no void button is offered
    // for it. A purchase that is not voided and has no callback shows the receipt link alone.
    if (purchase.isVoided()) {
        layout->addWidget(new Badge(Tone::Warning, kVoidedLabel.toString(), this));
    } else if (actions.voidPurchase) {
        auto *voidButton = new QPushButton(kVoidLabel.toString(), this);
        voidButton->setObjectName(u"voidPurchase"_s);
        voidButton->setProperty("size", u"small"_s);
        connect(voidButton, &QPushButton::clicked, this, std::move(actions.voidPurchase));
        layout->addWidget(voidButton);
    }
    layout->addStretch(1);
}

} // namespace tamrik

#include "moc_purchaserowactions.cpp"
