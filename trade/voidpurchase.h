#pragma once

#include "core/saving/mutation.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tamrik {

struct AppContext;
class ConfirmDialog;

// Which purchase to void and why.
struct VoidPurchaseDraft
{
    qint64 purchaseId = 0;
    QString reason;
};

// Voids a purchase once a reason of at least 3 characters is given: "Void this purchase?", then
// POST /purchases/:id/void. On success the notice reads "Purchase voided", the dialog closes and
// every shown read is read again; a refusal is the error notice and the dialog stays.
class VoidPurchase final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VoidPurchase)

public:
    VoidPurchase(AppContext &context, QWidget *owner);

    void ask(qint64 purchaseId);
    // The dialog open now, if any.
    ConfirmDialog *dialog() const;

private:
    QWidget *m_owner;
    Mutation<VoidPurchaseDraft> *m_void;
    QPointer<ConfirmDialog> m_dialog;
};

} // namespace tamrik
