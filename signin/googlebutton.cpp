/*
 * Puts the Google button and its waiting box in one column and swaps them while a GoogleHandoff
 * runs. begin creates the hand-off as a child, wires its four outcomes to end plus a follow-up,
 * and starts it; end deletes it and restores the button. A non-null m_handoff marks the waiting
 * state, so further presses do nothing until end runs.
 */
#include "signin/googlebutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/api/continueon.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/navigationaccess.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "signin/signinwidgets.h"

namespace tamrik {

GoogleButton::GoogleButton(AppContext &context,
                           HandoffHost host,
                           const QString &text,
                           StartAddress startAddress,
                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_host(std::move(host))
    , m_startAddress(std::move(startAddress))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_button = new QPushButton(text, this);
    m_button->setObjectName(QStringLiteral("googleButton"));
    sizes::setMinimumHeight(m_button, Extent::Button);
    connect(m_button, &QPushButton::clicked, this, &GoogleButton::begin);
    layout->addWidget(m_button);

    m_waiting = mutedBox(this);
    m_waiting->setObjectName(QStringLiteral("googleWaiting"));
    auto *box = new QVBoxLayout(m_waiting);
    sizes::setMargins(box, Space::Medium, Space::Cosy, Space::Medium, Space::Cosy);
    sizes::setSpacing(box, Space::Snug);
    auto *message = mutedText(QStringLiteral("Finish signing in with Google in your browser. "
                                             "TAMRIK will open by itself."),
                              m_waiting);
    box->addWidget(message);
    auto *cancel = linkButton(QStringLiteral("Cancel"), m_waiting);
    cancel->setObjectName(QStringLiteral("googleCancel"));
    cancel->setProperty("size", QStringLiteral("small"));
    // Cancel only asks the hand-off to stop; its cancelled signal then calls end.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_handoff)
            m_handoff->cancel();
    });
    box->addWidget(cancel, 0, Qt::AlignLeft);
    m_waiting->hide();
    layout->addWidget(m_waiting);
}

bool GoogleButton::isWaiting() const
{
    return m_handoff != nullptr;
}

void GoogleButton::begin()
{
    if (m_handoff)
        return;
    // Asked for on every press; an empty address leaves the button showing and nothing starts.
    const QString start = m_startAddress();
    if (start.isEmpty())
        return;
    m_handoff = new GoogleHandoff(m_context.api, m_context.session, m_host, this);
    connect(m_handoff, &GoogleHandoff::cancelled, this, &GoogleButton::end);
    connect(m_handoff, &GoogleHandoff::failed, this, [this](const QString &message) {
        end();
        m_context.notices.error(message);
    });
    connect(m_handoff, &GoogleHandoff::refused, this, [this](const QString &code) {
        end();
        // The server's error code travels to the sign-in screen in its error query.
        m_context.router.replace(
            Location(QStringLiteral("/login"), QueryParams{{QStringLiteral("error"), code}}));
    });
    connect(m_handoff, &GoogleHandoff::signedIn, this, &GoogleButton::signedIn);
    m_button->hide();
    m_waiting->show();
    m_handoff->start(start);
}

void GoogleButton::end()
{
    if (m_handoff) {
        // Deleted later, not at once, because end runs from inside one of the hand-off's own
        // signals.
        m_handoff->deleteLater();
        m_handoff = nullptr;
    }
    m_waiting->hide();
    m_button->show();
}

void GoogleButton::signedIn()
{
    // m_handoff is kept until the session is adopted, so isWaiting stays true and presses are
    // ignored meanwhile. The future's value is not read: a current role sends the user to that
    // role's landing path, and no role sends them to sign-in with google_failed.
    continueOn(
        this, m_context.authProvider.adoptSession(), [this](const QFuture<AuthProvider::User> &) {
            end();
            const std::optional<Role> role = m_context.auth.currentRole();
            m_context.router.replace(
                role ? Location(landingPath(*role))
                     : Location(
                         QStringLiteral("/login"),
                         QueryParams{{QStringLiteral("error"), QStringLiteral("google_failed")}}));
        });
}

} // namespace tamrik

#include "moc_googlebutton.cpp"
