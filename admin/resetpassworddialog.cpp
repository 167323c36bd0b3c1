/*
 * Builds the reset-password dialog for one staff member and sends its request through a Mutation
 * it owns. The constructor lays out the two password fields and the buttons, then wires the Reset
 * button and Return in either field to submit(). submit() checks the pair with passwordResetError
 * before running the mutation, and the mutation's success handler empties both fields and accepts
 * the dialog.
 */
#include "admin/resetpassworddialog.h"

#include "admin/staffrules.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

ResetPasswordDialog::ResetPasswordDialog(AppContext &context, const StaffUser &user, QWidget *owner)
    : ModalDialog(owner)
    , m_newPassword(new PasswordInput(this))
    , m_ownPassword(new PasswordInput(this))
{
    setObjectName(QStringLiteral("resetPasswordDialog"));
    setTitle(kResetPasswordTitle.toString());
    auto *text = new QLabel(resetPasswordText(user), this);
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("muted"));
    body()->addWidget(text);
    m_newPassword->setObjectName(QStringLiteral("newPassword"));
    m_ownPassword->setObjectName(QStringLiteral("ownPassword"));
    body()->addWidget(new FormField(newPasswordLabel(user.fullName), m_newPassword, this));
    m_ownField = new FormField(kOwnPasswordLabel.toString(), m_ownPassword, this);
    m_ownField->setHint(kOwnPasswordHint.toString());
    body()->addWidget(m_ownField);

    addButton(kCancelButton.toString(), ButtonRole::Cancel);
    m_reset = addButton(kResetPasswordButton.toString(), ButtonRole::Primary);
    m_reset->setObjectName(QStringLiteral("resetPasswordSubmit"));

    // The id is captured as text by value, so the request closure does not refer back to the user
    // record passed in.
    const QString id = QString::number(user.id);
    m_mutation = new Mutation<PasswordResetRequest>(
        context.cache,
        context.notices,
        [&api = context.api, id](const PasswordResetRequest &request) {
            return api.users().resetPassword(id, request.toJson());
        },
        {.successText = kPasswordResetNotice.toString(),
         .onSuccess =
             [this](const Nothing &) {
                 m_newPassword->clear();
                 m_ownPassword->clear();
                 accept();
             }},
        this);
    bindBusy(*m_mutation, m_reset, kSavingLabel.toString());
    connect(m_reset, &QPushButton::clicked, this, &ResetPasswordDialog::submit);
    connect(m_newPassword, &QLineEdit::returnPressed, this, &ResetPasswordDialog::submit);
    connect(m_ownPassword, &QLineEdit::returnPressed, this, &ResetPasswordDialog::submit);

    // Deleting the parent widget once the dialog has closed takes the dialog with it as its child;
    // deleteLater lets the close finish first.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void ResetPasswordDialog::start()
{
    open();
    m_newPassword->setFocus(Qt::PopupFocusReason);
}

void ResetPasswordDialog::submit()
{
    // A second submit while a reset is running, from a double click or Return, is dropped, so at
    // most one request is in flight.
    if (m_mutation->pending())
        return;
    const PasswordResetRequest request{m_newPassword->text(), m_ownPassword->text()};
    const std::optional<QString> error = passwordResetError(request);
    // Whichever rule failed, the message goes under the own-password field; an empty string clears
    // an earlier one.
    m_ownField->setError(error.value_or(QString()));
    markInvalid(m_ownPassword, error.has_value());
    if (error)
        return;
    // Only a request that passed the local rules reaches the server.
    m_mutation->run(request);
}

} // namespace tamrik

#include "moc_resetpassworddialog.cpp"
