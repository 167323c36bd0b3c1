/*
 * Runs the logo's two server writes, saving a prepared image and removing the stored one, each
 * through a Mutation that posts its own success notice. prepareAndSave reads and encodes the
 * chosen file on a worker thread; continueOn hands the result back to this editor, which then
 * either runs the save or posts an error notice. Busy combines the local preparing flag with the
 * save mutation's pending state and is announced through busyChanged. Removal goes through one
 * confirmation dialog held in a QPointer, which mirrors the remove mutation's pending state and is
 * accepted when the removal succeeds.
 */
#include "admin/logoeditor.h"

#include "admin/logoimage.h"
#include "admin/logosection.h"
#include "core/api/apiclient.h"
#include "core/api/continueon.h"
#include "core/appcontext.h"
#include "core/saving/notices.h"
#include "core/ui/confirmdialog.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tamrik {

LogoEditor::LogoEditor(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // The lambda holds the context's api by reference, so the context must outlive this editor, as
    // m_context already requires.
    m_save = new Mutation<CompanyLogo>(
        context.cache,
        context.notices,
        [&api = context.api](const CompanyLogo &logo) { return api.settings().setLogo(logo); },
        {.successText = kLogoSavedNotice.toString()},
        this);
    m_remove = new Mutation<Nothing>(
        context.cache,
        context.notices,
        [&api = context.api](const Nothing &) { return api.settings().removeLogo(); },
        {.successText = kLogoRemovedNotice.toString(),
         .onSuccess =
             [this](const Nothing &) {
                 // The dialog is accepted only once the removal has succeeded; m_confirm is null
                 // when the dialog has already been closed and deleted.
                 if (m_confirm)
                     m_confirm->accept();
             },
         .onError = {}},
        this);
    // Only the save counts towards busy; removal shows its progress on the dialog instead.
    connect(m_save, &ApiMutation::pendingChanged, this, [this] { emit busyChanged(isBusy()); });
    connect(m_remove, &ApiMutation::pendingChanged, this, [this](bool pending) {
        if (m_confirm)
            m_confirm->setPending(pending);
    });
}

bool LogoEditor::isBusy() const
{
    // Covers both the worker-thread preparation and the network save, so the choose button stays
    // disabled across the whole hand-off.
    return m_preparing || m_save->pending();
}

void LogoEditor::setPreparing(bool preparing)
{
    // Repeated calls with the same value emit nothing.
    if (m_preparing == preparing)
        return;
    m_preparing = preparing;
    emit busyChanged(isBusy());
}

void LogoEditor::prepareAndSave(const QString &path)
{
    // A choice made while another is being prepared or saved is dropped, not queued.
    if (isBusy())
        return;
    setPreparing(true);
    // The path is copied into the task, so the caller's string need not outlive it.
    continueOn(this,
               QtConcurrent::run([path] { return prepareLogoFile(path); }),
               [this](QFuture<LogoImage> prepared) {
                   LogoImage image;
                   // result() rethrows an exception raised inside the task; any exception becomes
                   // the generic "could not be used" message.
                   try {
                       image = prepared.result();
                   } catch (...) {
                       image.error = kLogoUnusable.toString();
                   }
                   // A result without an error must still carry a data URL; an empty one is
                   // treated as a failure.
                   if (image.isOk() && image.dataUrl.isEmpty())
                       image.error = kLogoUnusable.toString();
                   if (image.isOk())
                       m_save->run({image.dataUrl});
                   else
                       m_context.notices.error(image.error);
                   // Reached on every path, success or failure, after the save has been handed its
                   // data URL.
                   setPreparing(false);
               });
}

void LogoEditor::askRemove(QWidget *owner)
{
    // Only one dialog at a time; clicking Remove again while it is open does nothing.
    if (m_confirm)
        return;
    m_confirm = new ConfirmDialog({.title = kRemoveLogoTitle.toString(),
                                   .description = kRemoveLogoText.toString(),
                                   .confirmLabel = kRemoveLogoConfirm.toString(),
                                   .destructive = true},
                                  owner);
    // The mutation is the connection's context, so the connection ends if the mutation is
    // destroyed first.
    connect(m_confirm, &ConfirmDialog::confirmed, m_remove, [this] { m_remove->run(); });
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(m_confirm, &ModalDialog::closed, m_confirm->parentWidget(), &QObject::deleteLater);
    m_confirm->open();
}

ConfirmDialog *LogoEditor::removeDialog() const
{
    // Null while no dialog is open, because QPointer clears itself once the dialog is deleted.
    return m_confirm;
}

} // namespace tamrik

#include "moc_logoeditor.cpp"
