#include "core/router/errorpage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/router/page.h"
#include "core/router/router.h"
#include "core/ui/theme.h"

namespace tamrik {

namespace {

// A plain stand-in for the error screen: the heading, what failed and the way back to the start.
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
        layout->setContentsMargins(Theme::px(24), Theme::px(24), Theme::px(24), Theme::px(24));
        layout->setSpacing(Theme::px(12));

        auto *heading = new QLabel(QStringLiteral("Something went wrong"), this);
        heading->setFont(Theme::font(20, QFont::DemiBold));
        layout->addWidget(heading);

        auto *details = new QLabel(messageOf(error), this);
        details->setObjectName(QStringLiteral("errorMessage"));
        details->setWordWrap(true);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(details);

        auto *backToStart = new QPushButton(QStringLiteral("Back to start"), this);
        connect(backToStart, &QPushButton::clicked, this, [this] {
            this->context().router.navigate(Location(QStringLiteral("/")));
        });
        layout->addWidget(backToStart, 0, Qt::AlignLeft);
        layout->addStretch();
    }
};

} // namespace

Page *makeErrorPage(AppContext &context, const RouteMatch &match, std::exception_ptr error)
{
    return new RouteErrorPage(context, match, error);
}

} // namespace tamrik

#include "errorpage.moc"
