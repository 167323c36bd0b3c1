/*
 * A page naming a screen that is not built yet: the name as a semibold title over a muted note,
 * held at the top of the page margins.
 */
#include "core/router/placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/sizes.h"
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
    sizes::setMargins(layout, Space::Page);
    sizes::setSpacing(layout, Space::Small);

    auto *title = new QLabel(screenName, this);
    title->setProperty("weight", QStringLiteral("semibold"));
    layout->addWidget(title);

    auto *note = new QLabel(QStringLiteral("This screen is not available yet."), this);
    // The label's palette is copied and only its text colour changed, so every other role stays as
    // inherited.
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Theme::mutedText());
    note->setPalette(palette);
    layout->addWidget(note);
    // The stretch takes the remaining height, keeping both labels at the top.
    layout->addStretch();
}

} // namespace tamrik

#include "moc_placeholderpage.cpp"
