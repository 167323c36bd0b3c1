/*
 * Screen shown once a company is created. It is a single column: icon, heading, the address the
 * link went to, an optional recovery-code panel, a rule, then a resend box and a back link.
 * Clicking "Send it again" calls resend, which sends the request for m_email and swaps the
 * "Nothing yet?" box for the success notice without waiting for an answer.
 */
#include "signin/checkemailview.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/router/router.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/recoverycodepanel.h"
#include "signin/signinwidgets.h"

namespace tamrik {

namespace {

// A fixed Disc-sized label with a large accent-coloured icon, marked with the iconDisc property
// for styling.
QLabel *circledIcon(const QString &name, QWidget *parent)
{
    auto *circle = new QLabel(parent);
    sizes::setFixedSize(circle, Extent::Disc, Extent::Disc);
    circle->setAlignment(Qt::AlignCenter);
    sizes::showIcon(circle, name, Extent::IconLarge, Theme::accent());
    circle->setProperty("iconDisc", true);
    return circle;
}

// Centres and wraps the label and returns it, so labels can be built and placed in one expression.
QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

CheckEmailView::CheckEmailView(AppContext &context,
                               const QString &email,
                               const QString &recoveryCode,
                               QWidget *printedView,
                               QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_email(email)
{
    setObjectName(QStringLiteral("checkEmailView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Medium);

    layout->addWidget(circledIcon(QStringLiteral("send"), this), 0, Qt::AlignHCenter);
    auto *heading = centred(new QLabel(QStringLiteral("Check your email"), this));
    heading->setProperty("textRole", QStringLiteral("section"));
    layout->addWidget(heading);

    // A nested layout with hairline spacing keeps the sentence and the address close together,
    // apart from the medium gaps of the outer column.
    auto *sentTo = new QVBoxLayout;
    sizes::setSpacing(sentTo, Space::Hairline);
    sentTo->addWidget(centred(mutedText(QStringLiteral("We sent a confirmation link to"), this)));
    auto *address = centred(new QLabel(email, this));
    address->setObjectName(QStringLiteral("sentTo"));
    address->setProperty("weight", QStringLiteral("medium"));
    // Selectable so the person can copy the address.
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sentTo->addWidget(address);
    layout->addLayout(sentTo);

    auto *openIt = centred(mutedText(QStringLiteral("Open it to finish setting up your company. "
                                                    "The link works for <b>10 minutes</b>."),
                                     this));
    // Rich text so the <b> tag shows as bold rather than as literal text.
    openIt->setTextFormat(Qt::RichText);
    layout->addWidget(openIt);

    // The panel appears only when the server issued a code; printedView goes to it for printing.
    if (!recoveryCode.isEmpty())
        layout->addWidget(new RecoveryCodePanel(recoveryCode, printedView, this));

    layout->addWidget(rule(this));

    m_sentAgain = toneBox(
        Tone::Success, QStringLiteral("Sent again. It can take a minute to arrive."), this);
    m_sentAgain->setObjectName(QStringLiteral("sentAgain"));
    // Hidden until resend shows it in place of the resend box.
    m_sentAgain->hide();
    layout->addWidget(m_sentAgain);

    m_nothingYet = new QWidget(this);
    auto *nothingYet = new QVBoxLayout(m_nothingYet);
    nothingYet->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(nothingYet, Space::Small);
    nothingYet->addWidget(centred(mutedText(
        QStringLiteral("Nothing yet? Check the spam folder before asking for another."), this)));
    auto *again = new QPushButton(QStringLiteral("Send it again"), m_nothingYet);
    again->setObjectName(QStringLiteral("sendAgain"));
    // The button lives inside m_nothingYet, so hiding that box also removes the button.
    connect(again, &QPushButton::clicked, this, &CheckEmailView::resend);
    nothingYet->addWidget(again);
    layout->addWidget(m_nothingYet);

    auto *back = linkButton(QStringLiteral("Back to sign in"), this);
    back->setObjectName(QStringLiteral("backToSignIn"));
    connect(back, &QPushButton::clicked, this, [this] {
        m_context.router.navigate(QStringLiteral("/login"));
    });
    layout->addWidget(back, 0, Qt::AlignHCenter);
}

// The result of resendVerification is never read: nothing waits for it and no error is shown. Once
// the box is hidden its button is gone, so one view can send at most one resend.
void CheckEmailView::resend()
{
    // Whatever the answer, the screen behaves as if it was sent.
    m_context.api.auth().resendVerification(m_email);
    m_nothingYet->hide();
    m_sentAgain->show();
}

} // namespace tamrik

#include "moc_checkemailview.cpp"
