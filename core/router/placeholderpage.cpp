#include "core/router/placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/theme.h"

namespace tamrik {

PlaceholderPage::PlaceholderPage(AppContext &context,
                                 RouteMatch match,
                                 const QString &screenName,
                                 QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_screenName(screenName)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Theme::px(24), Theme::px(24), Theme::px(24), Theme::px(24));
    layout->setSpacing(Theme::px(8));

    auto *title = new QLabel(screenName, this);
    title->setFont(Theme::font(24, QFont::DemiBold));
    layout->addWidget(title);

    auto *note = new QLabel(QStringLiteral("This screen is not available yet."), this);
    note->setFont(Theme::font(14));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Theme::mutedText());
    note->setPalette(palette);
    layout->addWidget(note);
    layout->addStretch();
}

} // namespace tamrik
