/*
 * Builds the forgotten-password page as three views stacked in one card, with one shown at a time.
 * The request step asks for an identifier. The reset step takes the emailed code and a new
 * password. The done view offers sign-in. A successful code request moves to the reset step, "Send
 * another code" moves back, and a successful reset moves to the done view and hides the links
 * under the card. The identifier typed in the request step stays in its edit and is read again
 * when the reset is sent. The page's focus proxy follows whichever step is visible, so focus given
 * to the page lands in that step's first field.
 */
#include "signin/forgotpasswordpage.h"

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
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/signinlayout.h"
#include "signin/signinwidgets.h"

namespace tamrik {

ForgotPasswordPage::ForgotPasswordPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    m_layout = SignInLayout::fill(
        this, QStringLiteral("Forgotten password"), QStringLiteral("Get back into your account"));
    QVBoxLayout *card = m_layout->card();
    QWidget *cardWidget = card->parentWidget();

    // All three views are built now and parented to the card's widget; switching steps later only
    // hides and shows them, so the typed text survives a switch.
    m_requestStep = makeRequestStep(cardWidget);
    card->addWidget(m_requestStep);
    m_resetStep = makeResetStep(cardWidget);
    m_resetStep->hide();
    card->addWidget(m_resetStep);
    m_doneView = makeDoneView(cardWidget);
    m_doneView->hide();
    card->addWidget(m_doneView);

    auto *recover = linkButton(QStringLiteral("Use a recovery code"), m_layout);
    recover->setObjectName(QStringLiteral("useRecoveryCode"));
    connect(recover, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/recover"));
    });
    auto *back = linkButton(QStringLiteral("Back to sign in"), m_layout);
    back->setObjectName(QStringLiteral("backToSignIn"));
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    // Too long for one line of the column: the way back goes under it.
    m_below = new QWidget(m_layout);
    auto *belowLines = new QVBoxLayout(m_below);
    belowLines->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(belowLines, Space::Tight);
    belowLines->addWidget(centredRow({new QLabel(QStringLiteral("No email on the account?")),
                                      recover,
                                      new QLabel(QStringLiteral(" ·"))},
                                     m_below));
    belowLines->addWidget(centredRow({back}, m_below));
    // Both link lines sit inside m_below so showDone can hide them with one call.
    m_layout->below()->addWidget(m_below);

    // Focus given to the page goes to the identifier. The direct setFocus waits for the event
    // loop, when the page can take focus, and it is dropped if the edit is destroyed first.
    setFocusProxy(m_identifier);
    QTimer::singleShot(0, m_identifier, qOverload<>(&QWidget::setFocus));
}

QWidget *ForgotPasswordPage::makeRequestStep(QWidget *card)
{
    auto *step = new QWidget(card);
    step->setObjectName(QStringLiteral("requestStep"));
    QVBoxLayout *layout = stepLayout(step);
    layout->addWidget(
        mutedText(QStringLiteral("Enter your email or sign-in name. If the account has a "
                                 "confirmed email address, we will send a code to it."),
                  step));
    m_identifier = new QLineEdit(step);
    m_identifier->setObjectName(QStringLiteral("identifier"));
    layout->addWidget(new FormField(QStringLiteral("Email or sign-in name"), m_identifier, step));

    auto *send = primaryButton(QStringLiteral("sendCode"), QStringLiteral("Send me a code"), step);
    layout->addWidget(send);

    // Only the client is captured by the request lambda, not the page, so the client must outlive
    // the mutation.
    ApiClient &api = context().api;
    m_request = new Mutation<QString>(
        context().cache,
        context().notices,
        [&api](const QString &identifier) { return api.auth().forgotPassword(identifier); },
        {.successText = {},
         .onSuccess =
             [this](const Nothing &) {
                 showResetStep();
             }},
        this);
    // The returned callable is kept and rerun on every identifier edit, so what bindSubmit derives
    // from this predicate follows the text.
    m_refreshRequest = bindSubmit(*m_request, send, QStringLiteral("Sending…"), [this] {
        return canRequestEmailCode(m_identifier->text());
    });
    connect(m_identifier, &QLineEdit::textChanged, this, [this] { m_refreshRequest(); });
    connect(send, &QPushButton::clicked, this, &ForgotPasswordPage::requestCode);
    // Enter in the field takes the same guarded path as the button.
    connect(m_identifier, &QLineEdit::returnPressed, this, &ForgotPasswordPage::requestCode);
    return step;
}

QWidget *ForgotPasswordPage::makeResetStep(QWidget *card)
{
    auto *step = new QWidget(card);
    step->setObjectName(QStringLiteral("resetStep"));
    QVBoxLayout *layout = stepLayout(step);
    layout->addWidget(toneBox(Tone::Success,
                              QStringLiteral("If that account exists and has a confirmed email "
                                             "address, a code is on its way. It is good for 15 "
                                             "minutes."),
                              step));

    m_code = codeEdit(QStringLiteral("code"), QString::fromUtf16(kEmailCodePlaceholder), step);
    m_codeField = new FormField(QStringLiteral("Code from the email"), m_code, step);
    layout->addWidget(m_codeField);
    // m_password is read from here on, so this call must leave it set.
    FormField *passwordField = newPasswordField(m_password, step);
    layout->addWidget(passwordField);

    auto *set
        = primaryButton(QStringLiteral("setPassword"), QStringLiteral("Set new password"), step);
    layout->addWidget(set);

    auto *another = linkButton(QStringLiteral("Send another code"), step);
    another->setObjectName(QStringLiteral("sendAnotherCode"));
    connect(another, &QPushButton::clicked, this, &ForgotPasswordPage::showRequestStep);
    layout->addWidget(another, 0, Qt::AlignHCenter);

    ApiClient &api = context().api;
    m_reset = new Mutation<PasswordCodeRequest>(
        context().cache,
        context().notices,
        [&api](const PasswordCodeRequest &request) { return api.auth().resetPassword(request); },
        {.successText = QStringLiteral("Password changed"),
         .onSuccess = [this](const Nothing &) { showDone(); },
         .onError =
             [this, passwordField](const std::exception_ptr &error) {
                 // Server errors keyed "code" or "password" go to those fields; the identifier has
                 // no field on this step.
                 showServerFields(error,
                                  {{QStringLiteral("code"), m_codeField},
                                   {QStringLiteral("password"), passwordField}});
             }},
        this);
    // The draft also holds the identifier from the hidden request step, so a cleared identifier
    // would block this step too.
    m_refreshReset = bindSubmit(*m_reset, set, QStringLiteral("Saving…"), [this] {
        return canSubmit(
            EmailCodeResetDraft{m_identifier->text(), m_code->text(), m_password->text()});
    });
    // The cast gives the list one element type. Enter in either field submits, and every edit
    // reruns the reset predicate.
    for (QLineEdit *edit : {m_code, static_cast<QLineEdit *>(m_password)}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { m_refreshReset(); });
        connect(edit, &QLineEdit::returnPressed, this, &ForgotPasswordPage::setPassword);
    }
    connect(set, &QPushButton::clicked, this, &ForgotPasswordPage::setPassword);
    return step;
}

QWidget *ForgotPasswordPage::makeDoneView(QWidget *card)
{
    auto *view = new QWidget(card);
    view->setObjectName(QStringLiteral("doneView"));
    QVBoxLayout *layout = stepLayout(view);
    layout->addWidget(passwordChangedBox(view));
    auto *signIn = primaryButton(QStringLiteral("signIn"), QStringLiteral("Sign in"), view);
    connect(signIn, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    layout->addWidget(signIn);
    return view;
}

void ForgotPasswordPage::requestCode()
{
    // Ignores presses while a request is out and while the identifier would not be accepted. The
    // trimmed text is what is sent.
    if (m_request->pending() || !canRequestEmailCode(m_identifier->text()))
        return;
    m_request->run(m_identifier->text().trimmed());
}

void ForgotPasswordPage::showRequestStep()
{
    // The code and its error are cleared so the reset step comes back empty after a new code is
    // asked for.
    m_code->clear();
    m_codeField->setError(QString());
    m_resetStep->hide();
    m_requestStep->show();
    // The proxy is moved back so focus given to the page reaches the visible field again.
    setFocusProxy(m_identifier);
    m_identifier->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordPage::showResetStep()
{
    m_requestStep->hide();
    m_resetStep->show();
    // From here, focus given to the page goes to the code.
    setFocusProxy(m_code);
    m_code->setFocus(Qt::OtherFocusReason);
}

void ForgotPasswordPage::setPassword()
{
    // Rebuilt on each call from the edits' current text, and checked again here because Enter
    // bypasses the button's state.
    const EmailCodeResetDraft draft{m_identifier->text(), m_code->text(), m_password->text()};
    if (m_reset->pending() || !canSubmit(draft))
        return;
    // Only the code's message is shown on its field, and an empty value clears an earlier one; any
    // error at all stops the request.
    const FieldErrors errors = validate(draft);
    m_codeField->setError(errors.value(QStringLiteral("code")));
    if (!errors.isEmpty())
        return;
    m_reset->run(resetPasswordRequest(draft));
}

void ForgotPasswordPage::showDone()
{
    m_layout->setSubtitle(QStringLiteral("Password changed"));
    m_resetStep->hide();
    m_below->hide();
    m_doneView->show();
    // No edit is visible any more, so page focus is no longer redirected.
    setFocusProxy(nullptr);
}

} // namespace tamrik

#include "moc_forgotpasswordpage.cpp"
