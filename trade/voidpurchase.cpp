/*
 * Runs the void of a purchase. The constructor sets up one mutation that posts the id and reason,
 * and each ask opens a confirmation dialog wired to it. Confirming runs the mutation, its pending
 * state drives the dialog, and success closes the dialog through the guarded pointer.
 */
#include "trade/voidpurchase.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/ui/confirmdialog.h"
#include "trade/holdopen.h"

using namespace Qt::StringLiterals;

namespace tamrik {

VoidPurchase::VoidPurchase(AppContext &context, QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
    m_void = new Mutation<VoidPurchaseDraft>(
        context.cache,
        context.notices,
        [&api = context.api](const VoidPurchaseDraft &draft) {
            return api.purchases().void_(QString::number(draft.purchaseId), draft.reason);
        },
        {.successText = u"Purchase voided"_s,
         .onSuccess =
             [this](const Nothing &) {
                 // m_dialog is a QPointer, so it reads null once the dialog is deleted, and a late
                 // success then does nothing.
                 if (m_dialog)
                     m_dialog->accept();
             }},
        this);
}

void VoidPurchase::ask(qint64 purchaseId)
{
    // A second ask while a dialog is open is ignored, so two dialogs never share the one mutation.
    if (m_dialog && m_dialog->isOpen())
        return;
    m_dialog = new ConfirmDialog(
        {.title = u"Void this purchase?"_s,
         .description = u"The gold comes back out of stock and the money goes back where it was "
                        u"paid from. Refused once any of that gold has gone out."_s,
         .confirmLabel = u"Void purchase"_s,
         .destructive = true,
         .reasonRequired = true},
        m_owner);
    ConfirmDialog *dialog = m_dialog;
    connect(dialog, &ConfirmDialog::confirmed, m_void, [this, purchaseId](const QString &reason) {
        m_void->run({purchaseId, reason});
    });
    connect(m_void, &ApiMutation::pendingChanged, dialog, &ConfirmDialog::setPending);
    holdOpenWhilePending(*dialog, *m_void);
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(dialog, &ModalDialog::closed, dialog->parentWidget(), &QObject::deleteLater);
    dialog->open();
}

ConfirmDialog *VoidPurchase::dialog() const
{
    return m_dialog;
}

} // namespace tamrik

#include "moc_voidpurchase.cpp"
