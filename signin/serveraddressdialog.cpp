/*
 * A modal dialog for changing the server address. The field starts from the address in use, and a
 * link fills in the built-in address. Enter or the primary button starts an asynchronous change
 * through the app's server address object. While the change runs, the primary button reads
 * "Checking…" and is disabled, which also blocks a second check. A failure shows its message under
 * the field; a success posts a notice naming the new current address and closes the dialog.
 */
#include "signin/serveraddressdialog.h"

#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/api/serveraddress.h"
#include "core/appcontext.h"
#include "core/saving/notices.h"
#include "core/ui/formfield.h"
#include "signin/signinwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

ServerAddressDialog::ServerAddressDialog(AppContext &context, QWidget *owner)
    : ModalDialog(owner)
    , m_context(context)
    , m_address(new QLineEdit(this))
    , m_addressField(new FormField(u"Server address"_s, m_address, this))
{
    setObjectName(u"serverAddressDialog"_s);
    setTitle(u"Change server"_s);
    body()->addWidget(mutedText(u"TAMRIK signs in and keeps the books at your company's "
                                u"server. Ask your administrator for its address."_s,
                                this));

    m_address->setObjectName(u"serverAddress"_s);
    m_address->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    connect(m_address, &QLineEdit::returnPressed, this, &ServerAddressDialog::check);
    m_addressField->setHint(u"Starts with https://, or http:// for a server on this computer."_s);
    body()->addWidget(m_addressField);

    auto *builtIn = linkButton(u"Use the built-in address"_s, this);
    builtIn->setObjectName(u"useBuiltInServer"_s);
    connect(builtIn, &QPushButton::clicked, this, [this] {
        m_address->setText(m_context.server.builtIn());
        // The field now holds a different address, so any error left from an earlier failed check
        // no longer applies.
        m_addressField->setError(QString());
    });
    body()->addWidget(builtIn, 0, Qt::AlignLeft);

    addButton(u"Cancel"_s, ButtonRole::Cancel);
    m_use = addButton(u"Use this server"_s, ButtonRole::Primary);
    m_use->setObjectName(u"useServer"_s);
    connect(m_use, &QPushButton::clicked, this, &ServerAddressDialog::check);
}

void ServerAddressDialog::openWithCurrent()
{
    m_address->setText(m_context.server.current());
    // The error and the button state are reset so that each opening starts clean, even after an
    // earlier opening ended with an error.
    m_addressField->setError(QString());
    setChecking(false);
    open();
    m_address->setFocus();
    m_address->selectAll();
}

void ServerAddressDialog::check()
{
    // Both Enter and the button lead here, and a disabled button means a check is already running,
    // so this stops a second request.
    if (!m_use->isEnabled())
        return;
    m_addressField->setError(QString());
    setChecking(true);
    continueOn(this, m_context.server.change(m_address->text()), [this](QFuture<void> kept) {
        setChecking(false);
        try {
            // On a finished future, waitForFinished rethrows the exception the future holds; that
            // is how a failed change reaches the catch and its message reaches the field.
            kept.waitForFinished();
        } catch (...) {
            m_addressField->setError(messageOf(std::current_exception()));
            return;
        }
        // The notice reads current() after the change, so it shows the address as the server
        // object stored it rather than the text as typed.
        m_context.notices.success(u"TAMRIK now talks to "_s + m_context.server.current() + u"."_s);
        accept();
    });
}

void ServerAddressDialog::setChecking(bool checking)
{
    m_use->setText(checking ? u"Checking…"_s : u"Use this server"_s);
    m_use->setEnabled(!checking);
}

} // namespace tamrik

#include "moc_serveraddressdialog.cpp"
