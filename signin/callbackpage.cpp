/*
 * Sign-in callback page. The constructor builds a card holding a working label and a hidden
 * failure box, then schedules run for the next event-loop turn. run reads the access and refresh
 * tokens from the page's address, hands them to the session and waits on adoptSession. A user with
 * a role is sent to their landing path, while missing tokens or no role reveal the failure box
 * through showFailure.
 */
#include "signin/callbackpage.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/api/continueon.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/navigationaccess.h"
#include "core/router/router.h"
#include "core/session/session.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/signinlayout.h"

namespace tamrik {

CallbackPage::CallbackPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("callbackPage"));
    auto *layout
        = SignInLayout::fill(this, QStringLiteral("Signing in"), QStringLiteral("Signing you in"));
    // A layout cannot own widgets, so the new widgets are parented to the widget that holds the
    // card layout.
    QWidget *card = layout->card()->parentWidget();

    m_working = new QLabel(QStringLiteral("Signing you in…"), card);
    m_working->setObjectName(QStringLiteral("callbackWorking"));
    m_working->setAlignment(Qt::AlignHCenter);
    layout->card()->addWidget(m_working);

    m_failure = new QWidget(card);
    auto *failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(failure, Space::Medium);
    auto *notice = new QLabel(QStringLiteral("That sign-in could not be completed."), m_failure);
    notice->setObjectName(QStringLiteral("callbackFailed"));
    notice->setWordWrap(true);
    notice->setProperty("toneBox", QStringLiteral("danger"));
    failure->addWidget(notice);
    auto *back = new QPushButton(QStringLiteral("Back to sign in"), m_failure);
    back->setObjectName(QStringLiteral("backToSignIn"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(QStringLiteral("/login"));
    });
    failure->addWidget(back, 0, Qt::AlignHCenter);
    m_failure->hide();
    layout->card()->addWidget(m_failure);

    // Runs once the page is on show, since it may leave for another screen at once.
    QTimer::singleShot(0, this, &CallbackPage::run);
}

void CallbackPage::run()
{
    // m_ran makes run act once per page, so the tokens are adopted at most once.
    if (m_ran)
        return;
    m_ran = true;
    const QString access = location().queryValue(QStringLiteral("access"));
    const QString refresh = location().queryValue(QStringLiteral("refresh"));
    // Both tokens are needed; with either one missing the session is left untouched.
    if (access.isEmpty() || refresh.isEmpty()) {
        showFailure();
        return;
    }
    // The tokens go into the session first, so adoptSession can ask the server who they belong to.
    context().session.adoptTokens(access, refresh);
    continueOn(
        this, context().authProvider.adoptSession(), [this](QFuture<AuthProvider::User> found) {
            // adoptSession never fails; a user without a known role counts as none.
            const std::optional<Role> role
                = found.result() ? context().auth.currentRole() : std::nullopt;
            if (role)
                context().router.replace(Location(landingPath(*role)));
            else
                showFailure();
        });
}

void CallbackPage::showFailure()
{
    // Swaps the working label for the failure box; both were added to the card in the constructor.
    m_working->hide();
    m_failure->show();
}

} // namespace tamrik

#include "moc_callbackpage.cpp"
