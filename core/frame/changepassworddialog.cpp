/*
 * Asks for the current and the new password, checks them locally with validate, and sends them to
 * the server's change-password call through a Mutation. Errors from the local check and from the
 * server land on the same two FormFields, keyed "current" and "next". On success the fields are
 * cleared and the dialog accepted. Every close also clears them, so a reopened dialog holds no
 * typed password.
 */
#include "core/frame/changepassworddialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/api/apiclient.h"
#include "core/auth/changepasswordform.h"
#include "core/saving/mutation.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/serverfields.h"

namespace tamrik {

ChangePasswordDialog::ChangePasswordDialog(ApiClient &api,
                                           ReadCache &cache,
                                           Notices &notices,
                                           QWidget *owner)
    : ModalDialog(owner)
    , m_current(new PasswordInput(this))
    , m_next(new PasswordInput(this))
    , m_currentField(new FormField(QStringLiteral("Current password"), m_current, this))
    , m_nextField(new FormField(QStringLiteral("New password"), m_next, this))
{
    setTitle(QStringLiteral("Change my password"));
    auto *intro
        = new QLabel(QStringLiteral("Use at least 6 characters. You stay signed in."), this);
    intro->setWordWrap(true);
    intro->setProperty("textRole", QStringLiteral("muted"));
    body()->addWidget(intro);
    m_current->setObjectName(QStringLiteral("current"));
    m_next->setObjectName(QStringLiteral("next"));
    body()->addWidget(m_currentField);
    body()->addWidget(m_nextField);

    addButton(QStringLiteral("Cancel"), ButtonRole::Cancel);
    m_submit = addButton(QStringLiteral("Change password"), ButtonRole::Primary);

    // The lambda captures api by reference, so the ApiClient must outlive this dialog.
    m_mutation = new Mutation<ChangePasswordRequest>(
        cache,
        notices,
        [&api](const ChangePasswordRequest &request) { return api.auth().changePassword(request); },
        {.successText = QStringLiteral("Password changed"),
         .onSuccess =
             [this](const Nothing &) {
                 clearFields();
                 accept();
             },
         .onError =
             [this](const std::exception_ptr &error) {
                 // Server field errors are mapped by the same "current" and "next" keys that
                 // validate uses.
                 showServerFields(error,
                                  {{QStringLiteral("current"), m_currentField},
                                   {QStringLiteral("next"), m_nextField}});
             }},
        this);
    bindBusy(*m_mutation, m_submit, QStringLiteral("Saving…"));

    connect(m_submit, &QPushButton::clicked, this, &ChangePasswordDialog::submit);
    connect(m_current, &QLineEdit::returnPressed, this, &ChangePasswordDialog::submit);
    connect(m_next, &QLineEdit::returnPressed, this, &ChangePasswordDialog::submit);
    // Clears on every close, not only on success, so a dismissed dialog keeps no typed passwords.
    connect(this, &ModalDialog::closed, this, &ChangePasswordDialog::clearFields);
}

void ChangePasswordDialog::submit()
{
    // The button and Enter in either field all call submit. A second call while the request is in
    // flight is dropped.
    if (m_mutation->pending())
        return;
    const ChangePasswordDraft draft{m_current->text(), m_next->text()};
    const FieldErrors errors = validate(draft);
    // Each submit resets both messages: a key missing from errors gives an empty value, which
    // clears that field's message.
    m_currentField->setError(errors.value(QStringLiteral("current")));
    m_nextField->setError(errors.value(QStringLiteral("next")));
    markInvalid(m_current, errors.contains(QStringLiteral("current")));
    markInvalid(m_next, errors.contains(QStringLiteral("next")));
    if (!errors.isEmpty())
        return;
    m_mutation->run(changePasswordRequest(draft));
}

void ChangePasswordDialog::clearFields()
{
    for (PasswordInput *field : {m_current, m_next}) {
        field->clear();
        // Masks the text again, so the next opening starts hidden.
        field->setTextShown(false);
        markInvalid(field, false);
    }
    m_currentField->setError({});
    m_nextField->setError({});
}

} // namespace tamrik

#include "moc_changepassworddialog.cpp"
