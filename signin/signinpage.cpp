/*
 * Builds the password sign-in screen inside a SignInLayout and runs it. The card holds a notice
 * for error codes, the two fields, an error line with a resend link, the sign-in button, links and
 * a Google button; below the card sit the create-account link and the server in use, with a dialog
 * to change it. send() validates the form, calls the auth provider and passes a success to the
 * router; a failure goes to failed(), which may offer the resend link. The notice follows the
 * location's error query, and the server line follows the server address object.
 */
#include "signin/signinpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/api/serveraddress.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/auth/signinform.h"
#include "core/navigationaccess.h"
#include "core/router/router.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/elidedlabel.h"
#include "signin/googlebutton.h"
#include "signin/serveraddressdialog.h"
#include "signin/signinlayout.h"
#include "signin/signinwidgets.h"

namespace tamrik {

QString SignInPage::noticeFor(const QString &code)
{
    static const QMap<QString, QString> kNotices{
        {QStringLiteral("google_cancelled"), QStringLiteral("Google sign-in was cancelled.")},
        {QStringLiteral("google_state"),
         QStringLiteral("That Google sign-in took too long. Try again.")},
        {QStringLiteral("google_failed"), QStringLiteral("Google sign-in failed. Try again.")},
        {QStringLiteral("google_unverified"),
         QStringLiteral("Google has not confirmed that address.")},
        {QStringLiteral("google_no_account"),
         QStringLiteral("No account uses that Google address. Create a company first.")},
        {QStringLiteral("google_unconfirmed"),
         QStringLiteral("An account with that address has not been confirmed yet. Open the "
                        "confirmation email first, then sign in with Google.")},
        {QStringLiteral("account_disabled"),
         QStringLiteral("This account has been disabled. Ask your administrator.")},
    };
    return kNotices.value(code);
}

SignInPage::SignInPage(AppContext &context,
                       RouteMatch match,
                       HandoffHost handoffHost,
                       QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("signInPage"));
    auto *layout = SignInLayout::fill(
        this, QStringLiteral("Sign in"), QStringLiteral("Sign in to continue"));
    QVBoxLayout *card = layout->card();
    QWidget *cardWidget = card->parentWidget();

    m_notice = toneBox(Tone::Danger, QString(), cardWidget);
    m_notice->setObjectName(QStringLiteral("signInNotice"));
    card->addWidget(m_notice);
    // This covers the location the page opened with; the connection below covers later changes to
    // it.
    showNotice();
    // A hand-off that ends in an error code comes back here with only the query changed.
    connect(this, &Page::locationChanged, this, &SignInPage::showNotice);

    m_identifier = new QLineEdit(cardWidget);
    m_identifier->setObjectName(QStringLiteral("identifier"));
    m_identifierField
        = new FormField(QStringLiteral("Email or sign-in name"), m_identifier, cardWidget);
    card->addWidget(m_identifierField);

    m_password = new PasswordInput(cardWidget);
    m_password->setObjectName(QStringLiteral("password"));
    m_passwordField = new FormField(QStringLiteral("Password"), m_password, cardWidget);
    card->addWidget(m_passwordField);

    m_error = dangerText(QString(), cardWidget);
    m_error->setObjectName(QStringLiteral("signInError"));
    m_error->hide();
    card->addWidget(m_error);

    m_resend = linkButton(QStringLiteral("Send the confirmation email again"), cardWidget);
    m_resend->setObjectName(QStringLiteral("resendConfirmation"));
    m_resend->hide();
    connect(m_resend, &QPushButton::clicked, this, &SignInPage::resend);
    card->addWidget(m_resend);
    m_resent = new QLabel(QStringLiteral("Sent. Check your inbox."), cardWidget);
    m_resent->setObjectName(QStringLiteral("resent"));
    m_resent->hide();
    card->addWidget(m_resent);

    m_signIn = new QPushButton(QStringLiteral("Sign in"), cardWidget);
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signIn->setDefault(true);
    sizes::setMinimumHeight(m_signIn, Extent::Button);
    connect(m_signIn, &QPushButton::clicked, this, &SignInPage::send);
    // Enter in either field submits the form, and send() ignores repeats while the button is
    // disabled.
    connect(m_identifier, &QLineEdit::returnPressed, this, &SignInPage::send);
    connect(m_password, &QLineEdit::returnPressed, this, &SignInPage::send);
    card->addWidget(m_signIn);

    auto *forgotten = linkButton(QStringLiteral("Forgotten your password?"), cardWidget);
    forgotten->setObjectName(QStringLiteral("forgotPassword"));
    connect(forgotten, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/forgot-password"));
    });
    card->addWidget(forgotten, 0, Qt::AlignHCenter);
    card->addWidget(dividerWith(QStringLiteral("or"), cardWidget));
    card->addWidget(new GoogleButton(
        context,
        std::move(handoffHost),
        QStringLiteral("Sign in with Google"),
        [&api = context.api] { return api.googleStartAddress(QStringLiteral("login")); },
        cardWidget));

    auto *newCompany = new QHBoxLayout;
    newCompany->addStretch();
    // These widgets are parented to the layout widget rather than the card, because they sit below
    // the card.
    newCompany->addWidget(new QLabel(QStringLiteral("New company?"), layout));
    auto *create = linkButton(QStringLiteral("Create an account"), layout);
    create->setObjectName(QStringLiteral("createAccount"));
    connect(create, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/signup"));
    });
    newCompany->addWidget(create);
    newCompany->addStretch();
    layout->below()->addLayout(newCompany);

    m_server = new ElidedLabel(layout);
    m_server->setObjectName(QStringLiteral("serverInUse"));
    m_server->setProperty("textRole", QStringLiteral("muted"));
    auto *changeServer = linkButton(QStringLiteral("Change server"), layout);
    changeServer->setObjectName(QStringLiteral("changeServer"));
    // One dialog is created here and reused; each opening fills it from the current address.
    m_serverDialog = new ServerAddressDialog(context, this);
    connect(
        changeServer, &QPushButton::clicked, m_serverDialog, &ServerAddressDialog::openWithCurrent);
    layout->below()->addWidget(centredRow({m_server, changeServer}, layout));
    showServer();
    // Any change of server, including one made through this dialog, rewrites the server line.
    connect(&context.server, &ServerAddress::changed, this, &SignInPage::showServer);

    setFocusProxy(m_identifier);
    // The zero-delay timer waits until the event loop runs, so focus is set after the page has
    // been placed and shown.
    QTimer::singleShot(0, m_identifier, qOverload<>(&QWidget::setFocus));

    // Someone already signed in has nothing to do here.
    if (const std::optional<Role> role = context.auth.currentRole()) {
        // The redirect is deferred until construction has returned, so the router is not asked to
        // move while it is still building this page.
        QTimer::singleShot(0, this, [this, role] {
            this->context().router.replace(Location(landingPath(*role)));
        });
    }
}

void SignInPage::showNotice()
{
    const QString notice = noticeFor(location().queryValue(QStringLiteral("error")));
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
}

void SignInPage::send()
{
    // A disabled button means a sign-in is already running, and Enter in a field would otherwise
    // send a second one.
    if (!m_signIn->isEnabled())
        return;
    const SignInDraft draft{m_identifier->text(), m_password->text()};
    const FieldErrors errors = validate(draft);
    // Both field errors are set on every try, so an empty value clears an error shown by an
    // earlier attempt; the request goes out only when the map is empty.
    m_identifierField->setError(errors.value(QStringLiteral("identifier")));
    m_passwordField->setError(errors.value(QStringLiteral("password")));
    if (!errors.isEmpty())
        return;

    // The button is disabled before the call and enabled again in the continuation, whatever the
    // outcome.
    m_signIn->setEnabled(false);
    m_signIn->setText(QStringLiteral("Signing in…"));
    const SignInRequest request = signInRequest(draft);
    continueOn(this,
               context().authProvider.login(request.identifier, request.password),
               [this](QFuture<QJsonObject> answer) {
                   m_signIn->setEnabled(true);
                   m_signIn->setText(QStringLiteral("Sign in"));
                   try {
                       // On a finished future, waitForFinished rethrows the exception the future
                       // holds, which sends a failed login to failed().
                       answer.waitForFinished();
                   } catch (...) {
                       failed(std::current_exception());
                       return;
                   }
                   // The JSON answer is not read here; the router finishes the sign-in.
                   context().router.completeSignIn();
               });
}

void SignInPage::failed(const std::exception_ptr &error)
{
    const QString message = messageOf(error);
    m_error->setText(message);
    m_error->show();
    // The resend link appears only when the server message contains this phrase. The "Sent" line
    // is hidden, so a new failure does not keep an old confirmation on screen.
    const bool unconfirmed = message.contains(QStringLiteral("Confirm your email"));
    m_resend->setVisible(unconfirmed);
    m_resent->hide();
}

void SignInPage::showServer()
{
    // ElidedLabel keeps the full text, so a long address can be shortened on screen without losing
    // it.
    m_server->setFullText(QStringLiteral("Server: ") + context().server.current());
}

void SignInPage::resend()
{
    // Whatever the answer, the screen behaves as if it was sent.
    context().api.auth().resendVerification(m_identifier->text());
    m_resend->hide();
    m_resent->show();
}

} // namespace tamrik

#include "moc_signinpage.cpp"
