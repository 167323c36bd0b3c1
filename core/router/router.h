#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/router/history.h"
#include "core/router/routeguard.h"
#include "core/router/routetable.h"

namespace tamrik {

class AuthState;
struct AppContext;

// Owns the history, applies the guards to every location and builds the page on show.
class Router final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Router)

public:
    // Where the page on show belongs: the whole window while the start-up question runs, outside
    // the frame for the sign-in screens, inside the frame for everything else.
    enum class View { Loading, SignIn, Frame };
    Q_ENUM(View)

    Router(RouteTable routes, AuthState &auth, QObject *parent = nullptr);
    ~Router() override;

    // Pages need the context, which holds this router; nothing is shown before start.
    void start(AppContext &context, const Location &first);

    void navigate(const Location &location);
    void navigate(const QString &location);
    // A redirect: the current history entry gives way to the location.
    void replace(const Location &location);
    bool back();
    bool forward();
    // After a sign-in: back to where the sign-in guard found the user going, unless that is nothing
    // or /login; else the role's landing screen. Replaces the current entry.
    void completeSignIn();

    const History &history() const { return m_history; }
    const Location &location() const { return m_history.current().location; }
    // The location the sign-in guard remembered on the current entry.
    const std::optional<Location> &returnTo() const { return m_history.current().returnTo; }
    View view() const { return m_view; }
    // The router deletes a page once another has taken its place.
    QWidget *page() const { return m_page; }

    // Where a page is built: the widget that will show it, so it is styled once, in place, rather
    // than restyled whole when it moves there.
    using PageHost = std::function<QWidget *(View view)>;
    void setPageHost(PageHost host);
    // The host of the page being built, or null outside a build.
    QWidget *hostForNewPage() const;

Q_SIGNALS:
    void locationChanged(const tamrik::Location &location);
    void pageChanged(QWidget *page, tamrik::Router::View view);

private:
    SignInStatus signInStatus() const;
    void settle();
    void settleOnce();
    void show(QWidget *page, View view, const Route *route);

    RouteTable m_routes;
    AuthState &m_auth;
    AppContext *m_context = nullptr;
    History m_history;
    QPointer<QWidget> m_page;
    View m_view = View::Loading;
    const Route *m_pageRoute = nullptr;
    PageHost m_pageHost;
    std::optional<View> m_building;
    std::optional<Location> m_announced;
    bool m_settling = false;
    bool m_settleAgain = false;
};

} // namespace tamrik
