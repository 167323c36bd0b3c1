/*
 * Builds the page a route shows in place of a screen that threw while being built. The page holds
 * an in-frame ErrorScreen for the captured exception. The screen's requests are wired either to
 * navigate back to "/" or to call the context's reload hook.
 */
#include "core/router/errorpage.h"

#include <QVBoxLayout>

#include "core/appcontext.h"
#include "core/router/page.h"
#include "core/router/router.h"
#include "core/ui/errorscreen.h"

namespace tamrik {

namespace {

// The error screen in place of a screen that failed while being built; the frame around it stays
// usable.
class RouteErrorPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RouteErrorPage)

public:
    RouteErrorPage(AppContext &context, RouteMatch match, const std::exception_ptr &error)
        : Page(context, std::move(match))
    {
        setObjectName(QStringLiteral("routeErrorPage"));
        auto *layout = new QVBoxLayout(this);
        // With zero margins the error screen fills the whole page area inside the frame.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *screen
            = new ErrorScreen(error, ErrorScreen::Placement::InFrame, context.reporter, this);
        layout->addWidget(screen);
        // Passing this as the context object means the connection ends when the page is destroyed,
        // so the lambda never runs on a dead page.
        connect(screen, &ErrorScreen::backToStartRequested, this, [this] {
            this->context().router.navigate(Location(QStringLiteral("/")));
        });
        connect(screen, &ErrorScreen::reloadRequested, this, [this] {
            // The reload hook may be empty, so it is tested before it is called.
            if (this->context().reload)
                this->context().reload();
        });
    }
};

} // namespace

Page *makeErrorPage(AppContext &context, const RouteMatch &match, std::exception_ptr error)
{
    // The match is copied into the constructor's by-value parameter and then moved on into Page.
    return new RouteErrorPage(context, match, error);
}

} // namespace tamrik

#include "errorpage.moc"
