/*
 * Builds the two-step sign-up card and runs it from first keystroke to the check-your-email view.
 * The company step takes the company and person names and offers Google or email. The email step
 * takes the address and password, each typed twice, and sends the register request. Both steps sit
 * in the same card with one shown at a time: continueWithEmail and showCompanyStep swap them and
 * move the page's focus proxy. Every edit revalidates both steps through changed(), and send()
 * checks the company step before the email step. On success both steps and the sign-in row are
 * hidden and a CheckEmailView is added; a refusal goes through failed().
 */
#include "signin/signuppage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/router/router.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/checkemailview.h"
#include "signin/googlebutton.h"
#include "signin/nopastelineedit.h"
#include "signin/passwordchecklist.h"
#include "signin/signinlayout.h"
#include "signin/signinwidgets.h"

namespace tamrik {

namespace {

const QString kCreate = QStringLiteral("Create company");

// Creates an edit of any line-edit type with its object name set, so the email step can build
// QLineEdit, NoPasteLineEdit and PasswordInput fields the same way.
template<typename Edit>
Edit *namedEdit(const QString &name, QWidget *parent)
{
    auto *edit = new Edit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

SignUpPage::SignUpPage(AppContext &context,
                       RouteMatch match,
                       HandoffHost handoffHost,
                       QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("signUpPage"));
    // The steps are parented to the card's own widget, reached through the card layout's
    // parentWidget(), so they sit inside the card frame.
    m_layout = SignInLayout::fill(
        this, QStringLiteral("Create an account"), QStringLiteral("Set up your company"));
    QVBoxLayout *card = m_layout->card();
    QWidget *cardWidget = card->parentWidget();

    m_companyStep = makeCompanyStep(cardWidget, std::move(handoffHost));
    card->addWidget(m_companyStep);
    // The email step is built at once but hidden, so both steps exist from the start and switching
    // between them only toggles visibility.
    m_emailStep = makeEmailStep(cardWidget);
    m_emailStep->hide();
    card->addWidget(m_emailStep);

    auto *signIn = linkButton(QStringLiteral("Sign in"), m_layout);
    signIn->setObjectName(QStringLiteral("signInLink"));
    connect(signIn, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    m_below
        = centredRow({new QLabel(QStringLiteral("Already have an account?")), signIn}, m_layout);
    m_layout->below()->addWidget(m_below);

    // The focus proxy sends page focus to the company name. The direct focus call is queued with a
    // zero-delay timer, so it runs after the constructor has returned.
    setFocusProxy(m_companyName);
    QTimer::singleShot(0, m_companyName, qOverload<>(&QWidget::setFocus));

    // Someone already signed in has no company to create.
    if (context.auth.currentRole()) {
        QTimer::singleShot(
            0, this, [this] { this->context().router.replace(Location(QStringLiteral("/"))); });
    }
}

QWidget *SignUpPage::makeCompanyStep(QWidget *card, HandoffHost handoffHost)
{
    auto *step = new QWidget(card);
    step->setObjectName(QStringLiteral("companyStep"));
    QVBoxLayout *layout = stepLayout(step);

    // Each FormField is registered in m_companyFields under the key that validateCompanyStep() and
    // the server use for it, here "companyName".
    m_companyName = namedEdit<QLineEdit>(QStringLiteral("companyName"), step);
    auto *companyField = new FormField(QStringLiteral("Company name"), m_companyName, step);
    companyField->setHint(QStringLiteral("As it should appear on your receipts"));
    m_companyFields.add(QStringLiteral("companyName"), companyField);
    layout->addWidget(companyField);

    m_fullName = namedEdit<QLineEdit>(QStringLiteral("fullName"), step);
    auto *nameField = new FormField(QStringLiteral("Your name"), m_fullName, step);
    m_companyFields.add(QStringLiteral("fullName"), nameField);
    layout->addWidget(nameField);

    // Both name edits revalidate on each change, and Return in either acts like the "Continue with
    // email" button.
    for (QLineEdit *edit : {m_companyName, m_fullName}) {
        connect(edit, &QLineEdit::textChanged, this, &SignUpPage::changed);
        connect(edit, &QLineEdit::returnPressed, this, &SignUpPage::continueWithEmail);
    }

    // The start address comes from a callback, so it is worked out when the button is used and
    // carries the names as typed at that moment.
    layout->addWidget(new GoogleButton(
        context(),
        std::move(handoffHost),
        QStringLiteral("Continue with Google"),
        [this] { return googleStartAddress(); },
        step));
    layout->addWidget(dividerWith(QStringLiteral("or"), step));
    auto *withEmail = new QPushButton(QStringLiteral("Continue with email"), step);
    withEmail->setObjectName(QStringLiteral("continueWithEmail"));
    sizes::setMinimumHeight(withEmail, Extent::Button);
    connect(withEmail, &QPushButton::clicked, this, &SignUpPage::continueWithEmail);
    layout->addWidget(withEmail);
    return step;
}

QWidget *SignUpPage::makeEmailStep(QWidget *card)
{
    auto *step = new QWidget(card);
    step->setObjectName(QStringLiteral("emailStep"));
    QVBoxLayout *layout = stepLayout(step);

    QWidget *names = mutedBox(step);
    // The names box lays the two summary lines on the left and the Change link on the right.
    auto *namesLayout = new QHBoxLayout(names);
    sizes::setMargins(namesLayout, Space::Medium, Space::Cosy, Space::Medium, Space::Cosy);
    auto *summary = new QVBoxLayout;
    sizes::setSpacing(summary, Space::Hairline);
    m_companySummary = new QLabel(names);
    m_companySummary->setObjectName(QStringLiteral("companySummary"));
    m_companySummary->setProperty("weight", QStringLiteral("semibold"));
    m_companySummary->setWordWrap(true);
    summary->addWidget(m_companySummary);
    m_nameSummary = mutedText(QString(), names);
    m_nameSummary->setObjectName(QStringLiteral("nameSummary"));
    summary->addWidget(m_nameSummary);
    // Stretch 1 gives the summary all spare width, which pushes the Change link to the right edge,
    // where it is top-aligned.
    namesLayout->addLayout(summary, 1);
    auto *change = linkButton(QStringLiteral("Change"), names);
    change->setObjectName(QStringLiteral("changeNames"));
    connect(change, &QPushButton::clicked, this, &SignUpPage::showCompanyStep);
    namesLayout->addWidget(change, 0, Qt::AlignTop);
    layout->addWidget(names);

    m_email = namedEdit<QLineEdit>(QStringLiteral("email"), step);
    // Only the confirm-email field uses NoPasteLineEdit; the first email field is a plain
    // QLineEdit.
    m_confirmEmail = namedEdit<NoPasteLineEdit>(QStringLiteral("confirmEmail"), step);
    m_password = namedEdit<PasswordInput>(QStringLiteral("password"), step);
    m_confirmPassword = namedEdit<PasswordInput>(QStringLiteral("confirmPassword"), step);
    // Each entry is key, label and edit. The key must match the keys validate() returns and the
    // server's field names, or errors will not reach the field.
    const std::initializer_list<std::tuple<QString, QString, QLineEdit *>> fields{
        {QStringLiteral("email"), QStringLiteral("Email"), m_email},
        {QStringLiteral("confirmEmail"), QStringLiteral("Confirm email"), m_confirmEmail},
        {QStringLiteral("password"), QStringLiteral("Password"), m_password},
        {QStringLiteral("confirmPassword"), QStringLiteral("Confirm password"), m_confirmPassword},
    };
    // Because the loop follows the list order, the password checklist goes in right after the
    // Password field and before Confirm password. Return in any of these fields submits.
    for (const auto &[name, label, edit] : fields) {
        auto *field = new FormField(label, edit, step);
        m_emailFields.add(name, field);
        layout->addWidget(field);
        connect(edit, &QLineEdit::textChanged, this, &SignUpPage::changed);
        connect(edit, &QLineEdit::returnPressed, this, &SignUpPage::send);
        if (edit == m_password) {
            m_checklist = new PasswordChecklist(step);
            layout->addWidget(m_checklist);
        }
    }
    // This needs m_checklist, which the loop only creates when it reaches m_password, so the
    // connection has to come after the loop.
    connect(m_password, &QLineEdit::textChanged, m_checklist, &PasswordChecklist::setPassword);

    // The refusal message stays hidden until failed() fills and shows it.
    m_error = dangerText(QString(), step);
    m_error->setObjectName(QStringLiteral("signUpError"));
    m_error->hide();
    layout->addWidget(m_error);

    m_create = primaryButton(QStringLiteral("createCompany"), kCreate, step);
    connect(m_create, &QPushButton::clicked, this, &SignUpPage::send);
    ApiClient &api = context().api;
    // The form shows a refusal itself: under its fields and above the button.
    m_register = new Mutation<RegisterRequest, RegisterAnswer>(
        context().cache,
        context().notices,
        [&api](const RegisterRequest &request) { return api.auth().register_(request); },
        {.successText = {},
         .onSuccess =
             [this](const RegisterAnswer &answer) {
                 // The email comes from m_register->draft(), not from the field, so later typing
                 // does not change the address shown in the check-your-email view.
                 showCheckEmail(m_register->draft()->email, answer.recoveryCode);
             },
         .onError = [this](const std::exception_ptr &error) { failed(error); },
         .errorNotice = false},
        this);
    // The button shows "Creating…" as its busy text while the register request is running.
    bindBusy(*m_register, m_create, QStringLiteral("Creating…"));
    layout->addWidget(m_create);
    return step;
}

// Returns the texts exactly as typed. Trimming happens later, in validation, the summaries and the
// request.
SignUpDraft SignUpPage::draft() const
{
    return {m_companyName->text(),
            m_fullName->text(),
            m_email->text(),
            m_confirmEmail->text(),
            m_password->text(),
            m_confirmPassword->text()};
}

// Returns an empty string and moves focus to the company name when that name fails its rule.
// Otherwise both names are sent trimmed, so "  Acme Gold " goes out as "Acme Gold".
QString SignUpPage::googleStartAddress()
{
    const SignUpDraft current = draft();
    if (companyNameError(current.companyName)) {
        m_companyName->setFocus(Qt::OtherFocusReason);
        return {};
    }
    return context().api.googleStartAddress(
        QStringLiteral("signup"), current.companyName.trimmed(), current.fullName.trimmed());
}

// Goes no further while any company-step field has an error. On success the summary box shows the
// trimmed names, and the email step takes over focus and the focus proxy.
void SignUpPage::continueWithEmail()
{
    const SignUpDraft current = draft();
    if (!m_companyFields.check(validateCompanyStep(current)))
        return;
    m_companySummary->setText(current.companyName.trimmed());
    m_nameSummary->setText(current.fullName.trimmed());
    m_companyStep->hide();
    m_emailStep->show();
    setFocusProxy(m_email);
    m_email->setFocus(Qt::OtherFocusReason);
}

// Reverses continueWithEmail: it shows the names again with their current text and puts focus back
// in the company name.
void SignUpPage::showCompanyStep()
{
    m_emailStep->hide();
    m_companyStep->show();
    setFocusProxy(m_companyName);
    m_companyName->setFocus(Qt::OtherFocusReason);
}

// Recomputes both steps' errors from the whole draft on every edit and hands them to update(). The
// submit paths use check() instead.
void SignUpPage::changed()
{
    const SignUpDraft current = draft();
    m_companyFields.update(validateCompanyStep(current));
    m_emailFields.update(validate(current));
}

// The pending check stops a second request while one is running. The hidden check makes sure
// nothing is sent from the company step. The company step is checked first, so a bad name sends
// the user back to it rather than showing email-step errors.
void SignUpPage::send()
{
    if (m_register->pending() || m_emailStep->isHidden())
        return;
    const SignUpDraft current = draft();
    const FieldErrors errors = validate(current);
    if (!m_companyFields.check(validateCompanyStep(current))) {
        showCompanyStep();
        return;
    }
    if (!m_emailFields.check(errors))
        return;

    // Clears any earlier refusal before the new attempt.
    m_error->hide();
    m_register->run(registerRequest(current));
}

// The server's field errors are spread over both steps, and its message goes under the email-step
// fields.
void SignUpPage::failed(const std::exception_ptr &error)
{
    m_emailFields.showServerFields(error);
    m_companyFields.showServerFields(error);
    m_error->setText(messageOf(error));
    m_error->show();
    // A refused name is shown where it was typed.
    for (const QString &name : {QStringLiteral("companyName"), QStringLiteral("fullName")}) {
        if (!m_companyFields.field(name)->error().isEmpty()) {
            showCompanyStep();
            return;
        }
    }
}

void SignUpPage::showCheckEmail(const QString &email, const QString &recoveryCode)
{
    // The title and subtitle change, and the steps and the "Already have an account?" row are
    // hidden rather than deleted. The view is added below them in the card.
    m_layout->setSubtitle(QStringLiteral("One step left"));
    m_layout->setTitle(QStringLiteral("Check your email"));
    QWidget *cardWidget = m_layout->card()->parentWidget();
    m_companyStep->hide();
    m_emailStep->hide();
    m_below->hide();
    m_layout->card()->addWidget(
        new CheckEmailView(context(), email, recoveryCode, cardWidget, cardWidget));
}

} // namespace tamrik

#include "moc_signuppage.cpp"
