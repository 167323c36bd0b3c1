/*
 * Router keeps the History, and every navigation call changes it and then settles: decideRoute is
 * asked what to do, redirects replace the current entry, and the result is a loading page, the
 * current page with a new query, a freshly built page or an error page. AuthState changes settle
 * again, so signing in or out re-decides the current location. Nothing settles before start
 * supplies the context. Pages are built under the host from setPageHost, and show swaps pages and
 * emits its signals only on change.
 */
#include "core/router/router.h"

#include <stdexcept>

#include "core/auth/authstate.h"
#include "core/navigationaccess.h"
#include "core/router/errorpage.h"
#include "core/router/loadingpage.h"
#include "core/router/page.h"

namespace tamrik {

namespace {
// More redirects than the guards can chain (sign-in, then landing) means a broken route table.
constexpr int kMaxRedirects = 8;
} // namespace

Router::Router(RouteTable routes, AuthState &auth, QObject *parent)
    : QObject(parent)
    , m_routes(std::move(routes))
    , m_auth(auth)
{
    connect(&m_auth, &AuthState::changed, this, &Router::settle);
}

Router::~Router()
{
    // A page with a parent is deleted by that parent, so only a parentless one is deleted here.
    if (m_page && m_page->parent() == nullptr)
        delete m_page;
}

void Router::start(AppContext &context, const Location &first)
{
    m_context = &context;
    // Starting resets the history to a single entry with nothing remembered.
    m_history = History(HistoryEntry{first, std::nullopt});
    settle();
}

void Router::navigate(const Location &location)
{
    m_history.push(HistoryEntry{location, std::nullopt});
    settle();
}

void Router::navigate(const QString &location)
{
    navigate(Location::parse(location));
}

void Router::replace(const Location &location)
{
    m_history.replace(HistoryEntry{location, std::nullopt});
    settle();
}

bool Router::back()
{
    if (!m_history.back())
        return false;
    settle();
    return true;
}

bool Router::forward()
{
    if (!m_history.forward())
        return false;
    settle();
    return true;
}

void Router::completeSignIn()
{
    const std::optional<Location> remembered = returnTo();
    // A remembered "/login" is skipped so a finished sign-in never lands back on the sign-in
    // screen.
    if (remembered && remembered->path() != QStringLiteral("/login")) {
        replace(*remembered);
        return;
    }
    const std::optional<Role> role = m_auth.currentRole();
    // With no role yet the user is sent to "/login" again.
    replace(Location(role ? landingPath(*role) : QStringLiteral("/login")));
}

SignInStatus Router::signInStatus() const
{
    return SignInStatus{m_auth.isLoading(), m_auth.currentRole()};
}

void Router::settle()
{
    // Before start there is no context to build pages with, so every settle is ignored.
    if (m_context == nullptr)
        return;
    // A page built here may itself move on (a redirect from its constructor); finish this round and
    // then settle the newer location.
    if (m_settling) {
        m_settleAgain = true;
        return;
    }
    m_settling = true;
    // Nested requests made during a pass collapse into one more pass, repeated until a pass ends
    // without any.
    do {
        m_settleAgain = false;
        settleOnce();
    } while (m_settleAgain);
    m_settling = false;
}

void Router::settleOnce()
{
    RouteDecision decision = decideRoute(m_routes, location(), signInStatus());
    for (int hops = 0; decision.kind == RouteDecision::Kind::Redirect; ++hops) {
        // After kMaxRedirects replacements the error page is shown in the frame with no route, for
        // whatever location the last redirect reached.
        if (hops == kMaxRedirects) {
            const auto error = std::make_exception_ptr(std::runtime_error(
                "No screen can be shown for " + location().toString().toStdString()));
            show(
                makeErrorPage(*m_context, RouteMatch{location(), {}}, error), View::Frame, nullptr);
            return;
        }
        m_history.replace(decision.redirect);
        decision = decideRoute(m_routes, location(), signInStatus());
    }

    if (decision.kind == RouteDecision::Kind::Loading) {
        // An existing loading page is kept instead of being rebuilt on every settle during
        // start-up.
        if (m_view != View::Loading || !m_page)
            show(new LoadingPage, View::Loading, nullptr);
        return;
    }

    const RouteHit &hit = decision.hit;
    const View view = hit.route->check == RouteCheck::None ? View::SignIn : View::Frame;
    auto *current = qobject_cast<Page *>(m_page.data());
    // Same route, view and path means only the query differs, so the page is kept and told its new
    // location instead of being rebuilt.
    if (current != nullptr && m_pageRoute == hit.route && m_view == view
        && current->location().path() == location().path()) {
        current->setLocation(location());
        show(current, view, hit.route);
        return;
    }

    QWidget *page = nullptr;
    try {
        if (!hit.route->factory)
            throw std::logic_error("The route " + hit.route->pattern.toStdString()
                                   + " has no screen");
        // m_building is set only around the factory call, so hostForNewPage answers only for the
        // page under construction; it is cleared on both the normal and the throwing path.
        m_building = view;
        page = hit.route->factory(*m_context, hit.match);
        m_building.reset();
        if (page == nullptr)
            throw std::logic_error("The screen of " + location().toString().toStdString()
                                   + " was not built");
    } catch (...) {
        m_building.reset();
        // A missing factory, a throwing one and a null result all become the error page, shown in
        // the view the route would have used.
        page = makeErrorPage(*m_context, hit.match, std::current_exception());
    }
    show(page, view, hit.route);
}

void Router::setPageHost(PageHost host)
{
    m_pageHost = std::move(host);
}

QWidget *Router::hostForNewPage() const
{
    // Outside a build, or with no host set, this is null and the page gets no parent.
    return m_building && m_pageHost ? m_pageHost(*m_building) : nullptr;
}

void Router::show(QWidget *page, View view, const Route *route)
{
    m_pageRoute = route;
    // The same page in the same view, as after a query-only change, emits no pageChanged.
    if (page != m_page || view != m_view) {
        QPointer<QWidget> previous = m_page;
        m_page = page;
        m_view = view;
        // deleteLater, because the old page may still be running the code that navigated away from
        // it.
        if (previous && previous != page)
            previous->deleteLater();
        Q_EMIT pageChanged(page, view);
    }
    // locationChanged fires once per distinct location, including moves made only by a redirect or
    // a query change.
    if (m_announced != location()) {
        m_announced = location();
        Q_EMIT locationChanged(location());
    }
}

} // namespace tamrik

#include "moc_router.cpp"
