/*
 * Builds the recovery-code page. One form takes the identifier, the recovery code and a new
 * password, and sends them through a mutation whose answer carries a new recovery code. On
 * success, showDone hides the form and the links below it, retitles the page, and adds a done view
 * that shows the new code and leads to sign-in. Server field errors are mapped back to the three
 * fields, and Enter in any field or a press of the button submits through the same guard.
 */
#include "signin/recoverpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/passwordresetform.h"
#include "core/router/router.h"
#include "core/saving/mutation.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/serverfields.h"
#include "signin/recoverycodepanel.h"
#include "signin/signinlayout.h"
#include "signin/signinwidgets.h"

namespace tamrik {

RecoverPage::RecoverPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("recoverPage"));
    m_layout = SignInLayout::fill(
        this, QStringLiteral("Recovery code"), QStringLiteral("Use your recovery code"));
    QVBoxLayout *card = m_layout->card();
    QWidget *cardWidget = card->parentWidget();

    m_form = new QWidget(cardWidget);
    m_form->setObjectName(QStringLiteral("recoverForm"));
    QVBoxLayout *layout = stepLayout(m_form);
    layout->addWidget(
        mutedText(QStringLiteral("The code you were given when the company signed up and asked "
                                 "to keep somewhere safe. Using it sets a new password and issues "
                                 "a new code."),
                  m_form));
    m_identifier = new QLineEdit(m_form);
    m_identifier->setObjectName(QStringLiteral("identifier"));
    auto *identifierField
        = new FormField(QStringLiteral("Email or sign-in name"), m_identifier, m_form);
    layout->addWidget(identifierField);
    m_code = codeEdit(QStringLiteral("code"), QString::fromUtf16(kRecoveryCodePlaceholder), m_form);
    m_codeField = new FormField(QStringLiteral("Recovery code"), m_code, m_form);
    layout->addWidget(m_codeField);
    FormField *passwordField = newPasswordField(m_password, m_form);
    layout->addWidget(passwordField);
    auto *set
        = primaryButton(QStringLiteral("setPassword"), QStringLiteral("Set new password"), m_form);
    layout->addWidget(set);
    card->addWidget(m_form);

    // Only the client is captured by the request lambda, so the client must outlive the mutation.
    ApiClient &api = context.api;
    m_reset = new Mutation<PasswordCodeRequest, RecoveryCodeAnswer>(
        context.cache,
        context.notices,
        [&api](const PasswordCodeRequest &request) { return api.auth().useRecoveryCode(request); },
        {.successText = QStringLiteral("Password changed"),
         .onSuccess = [this](const RecoveryCodeAnswer &answer) { showDone(answer.recoveryCode); },
         .onError =
             [this, identifierField, passwordField](const std::exception_ptr &error) {
                 showServerFields(error,
                                  {{QStringLiteral("identifier"), identifierField},
                                   {QStringLiteral("code"), m_codeField},
                                   {QStringLiteral("password"), passwordField}});
             }},
        this);
    // The returned callable is rerun after each edit in the three fields below.
    m_refresh = bindSubmit(*m_reset, set, QStringLiteral("Checking…"), [this] {
        return canSubmit(
            RecoveryCodeResetDraft{m_identifier->text(), m_code->text(), m_password->text()});
    });
    // The cast gives the list one element type; Enter in any of the three fields submits.
    for (QLineEdit *edit : {m_identifier, m_code, static_cast<QLineEdit *>(m_password)}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { m_refresh(); });
        connect(edit, &QLineEdit::returnPressed, this, &RecoverPage::setPassword);
    }
    connect(set, &QPushButton::clicked, this, &RecoverPage::setPassword);

    auto *emailCode = linkButton(QStringLiteral("Email me a code instead"), m_layout);
    emailCode->setObjectName(QStringLiteral("emailCodeInstead"));
    connect(emailCode, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/forgot-password"));
    });
    auto *back = linkButton(QStringLiteral("Back to sign in"), m_layout);
    back->setObjectName(QStringLiteral("backToSignIn"));
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    // Kept as m_below so showDone can hide the whole row.
    m_below = centredRow({emailCode, new QLabel(QStringLiteral(" ·")), back}, m_layout);
    m_layout->below()->addWidget(m_below);

    // Focus given to the page goes to the identifier; the deferred setFocus runs once the event
    // loop can give it.
    setFocusProxy(m_identifier);
    QTimer::singleShot(0, m_identifier, qOverload<>(&QWidget::setFocus));
}

void RecoverPage::setPassword()
{
    const RecoveryCodeResetDraft draft{m_identifier->text(), m_code->text(), m_password->text()};
    // Checked again here because Enter bypasses the button's state, and a second run is refused
    // while one is pending.
    if (m_reset->pending() || !canSubmit(draft))
        return;
    // Only the code's message is shown on its field, and an empty value clears an earlier one; any
    // error stops the request.
    const FieldErrors errors = validate(draft);
    m_codeField->setError(errors.value(QStringLiteral("code")));
    if (!errors.isEmpty())
        return;
    m_reset->run(recoveryCodeRequest(draft));
}

void RecoverPage::showDone(const QString &newCode)
{
    m_layout->setSubtitle(QStringLiteral("Write down the new code"));
    m_layout->setTitle(QStringLiteral("Password changed"));
    m_form->hide();
    m_below->hide();
    // The done view is built here, not in the constructor, because it needs the new code.
    QWidget *cardWidget = m_layout->card()->parentWidget();
    auto *done = new QWidget(cardWidget);
    done->setObjectName(QStringLiteral("doneView"));
    QVBoxLayout *layout = stepLayout(done);
    layout->addWidget(passwordChangedBox(done));
    layout->addWidget(new RecoveryCodePanel(newCode, cardWidget, done));
    auto *written = primaryButton(
        QStringLiteral("writtenDown"), QStringLiteral("I have written it down"), done);
    connect(written, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    layout->addWidget(written);
    m_layout->card()->addWidget(done);
    // Focus goes to the done view's only button, so Enter confirms the code was written down.
    setFocusProxy(written);
    written->setFocus(Qt::OtherFocusReason);
}

} // namespace tamrik

#include "moc_recoverpage.cpp"
