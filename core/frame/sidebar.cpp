/*
 * Builds the frame's left column from top to bottom: brand, workspace card, a scrolling list of
 * navigation buttons taken from navigationFor(role), and a footer toggle. Each entry's path keys
 * several stores: m_paths in build order, m_entries, m_labels, and m_badges for the creditors and
 * debtors entries. Every later method looks entries up by path. setExpanded switches between full
 * and icon-only modes. setCurrentPath restyles at most two buttons per change. setUnsettledCounts
 * feeds the two badges through refreshBadges, which also follows the expanded state. Entry and
 * toggle clicks only emit signals, and the owner decides whether to navigate or call setExpanded.
 */
#include "core/frame/sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "core/frame/brandmarkview.h"
#include "core/frame/navigationicons.h"
#include "core/navigationaccess.h"
#include "core/ui/badge.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

namespace {

// Only these two paths get a count badge; buildNavigation and refreshBadges both compare entry
// paths against them.
const QString kCreditors = QStringLiteral("/creditors");
const QString kDebtors = QStringLiteral("/debtors");

// Unpolishing and polishing again makes the style re-read the widget, so style sheet rules that
// test a changed dynamic property such as "current" take effect.
void restyle(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

Sidebar::Sidebar(Role role, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *brand = new QWidget(this);
    brand->setObjectName(QStringLiteral("sidebarBrand"));
    auto *brandRow = new QHBoxLayout(brand);
    sizes::setMargins(brandRow, Space::Roomy, Space::Roomy, Space::Roomy, Space::Cosy);
    sizes::setSpacing(brandRow, Space::Cosy);
    brandRow->addWidget(new BrandMarkView(34, brand));
    m_brandText = new QWidget(brand);
    auto *brandLines = new QVBoxLayout(m_brandText);
    brandLines->setContentsMargins(0, 0, 0, 0);
    brandLines->setSpacing(0);
    auto *name = new QLabel(QStringLiteral("TAMRIK"), m_brandText);
    name->setObjectName(QStringLiteral("brandName"));
    auto *line = new QLabel(QStringLiteral("Gold Management System"), m_brandText);
    line->setObjectName(QStringLiteral("brandLine"));
    brandLines->addWidget(name);
    brandLines->addWidget(line);
    brandRow->addWidget(m_brandText, 1);
    column->addWidget(brand);

    m_workspace = new QWidget(this);
    auto *workspaceMargin = new QVBoxLayout(m_workspace);
    sizes::setMargins(workspaceMargin, Space::Medium, Space::Tight, Space::Medium, Space::Small);
    auto *card = new QFrame(m_workspace);
    card->setObjectName(QStringLiteral("workspaceCard"));
    auto *cardLines = new QVBoxLayout(card);
    sizes::setMargins(cardLines, Space::Cosy, Space::Small, Space::Cosy, Space::Small);
    sizes::setSpacing(cardLines, Space::Hairline);
    auto *caption = new QLabel(QStringLiteral("Workspace"), card);
    caption->setObjectName(QStringLiteral("workspaceCaption"));
    // The ellipsis stays until setBusinessName gets a name. Plain text keeps a name that contains
    // markup from being drawn as rich text.
    m_workspaceName = new QLabel(QStringLiteral("…"), card);
    m_workspaceName->setObjectName(QStringLiteral("workspaceName"));
    m_workspaceName->setTextFormat(Qt::PlainText);
    cardLines->addWidget(caption);
    cardLines->addWidget(m_workspaceName);
    workspaceMargin->addWidget(card);
    column->addWidget(m_workspace);

    auto *scroll = m_scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *navigation = new QWidget(scroll);
    auto *navigationLayout = new QVBoxLayout(navigation);
    sizes::setMargins(navigationLayout, Space::Small, Space::None, Space::Small, Space::Small);
    sizes::setSpacing(navigationLayout, Space::Hairline);
    buildNavigation(role, navigationLayout);
    // The stretch after the last entry keeps the entries packed at the top when the column is
    // taller than the list.
    navigationLayout->addStretch(1);
    scroll->setWidget(navigation);
    column->addWidget(scroll, 1);

    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("sidebarToggle"));
    m_toggle->setIcon(frameIcon(QStringLiteral("sidebar")));
    m_toggle->setFocusPolicy(Qt::TabFocus);
    connect(m_toggle, &QPushButton::clicked, this, &Sidebar::toggleRequested);
    auto *footer = new QWidget(this);
    auto *footerLayout = new QVBoxLayout(footer);
    sizes::setMargins(footerLayout, Space::Small, Space::Snug, Space::Small, Space::Small);
    footerLayout->addWidget(m_toggle);
    column->addWidget(footer);

    // Runs once everything exists. It fills the button texts from m_labels, sets the toggle's text
    // and applies the expanded width; nothing earlier in the constructor sets these.
    setExpanded(true);
}

void Sidebar::buildNavigation(Role role, QVBoxLayout *layout)
{
    for (const NavigationGroup &group : navigationFor(role)) {
        auto *label = new QLabel(group.label.toUpper(), this);
        label->setProperty("navGroup", true);
        m_groupLabels.append(label);
        layout->addWidget(label);
        for (const NavigationEntry &entry : group.entries) {
            auto *button = new QPushButton(entry.label, this);
            button->setProperty("navEntry", true);
            button->setProperty("current", false);
            button->setAccessibleName(entry.label);
            button->setIcon(frameIcon(navigationIconName(entry.path)));
            button->setFocusPolicy(Qt::TabFocus);
            button->setCursor(Qt::PointingHandCursor);
            // The path is captured by value, so each button emits its own entry's path after the
            // loop has moved on.
            connect(button, &QPushButton::clicked, this, [this, path = entry.path] {
                Q_EMIT navigateRequested(path);
            });
            // The badge sits inside the button through a layout set on the button itself, pushed
            // right by a stretch. It starts hidden until refreshBadges finds a count above 0.
            if (entry.path == kCreditors || entry.path == kDebtors) {
                auto *row = new QHBoxLayout(button);
                sizes::setMargins(row, Space::None, Space::None, Space::Small, Space::None);
                row->addStretch(1);
                auto *badge = new Badge(
                    entry.path == kCreditors ? Tone::Success : Tone::Danger, {}, button);
                badge->setObjectName(QStringLiteral("countBadge"));
                badge->hide();
                row->addWidget(badge, 0, Qt::AlignVCenter);
                m_badges.insert(entry.path, badge);
            }
            // If navigationFor lists a path twice, m_paths keeps both copies while the hashes keep
            // only the later button and label.
            m_paths.append(entry.path);
            m_entries.insert(entry.path, button);
            m_labels.insert(entry.path, entry.label);
            layout->addWidget(button);
        }
    }
}

void Sidebar::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_brandText->setVisible(expanded);
    m_workspace->setVisible(expanded);
    for (QLabel *label : std::as_const(m_groupLabels))
        label->setVisible(expanded);
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        const QString &label = m_labels.value(it.key());
        // A collapsed button shows only its icon and its label moves into the tooltip; expanding
        // clears the tooltip again.
        it.value()->setText(expanded ? label : QString());
        it.value()->setToolTip(expanded ? QString() : label);
    }
    // A scroll bar would take most of the narrow column; the wheel still scrolls it.
    m_scroll->setVerticalScrollBarPolicy(expanded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_toggle->setText(expanded ? QStringLiteral("Collapse sidebar") : QString());
    m_toggle->setToolTip(expanded ? QString() : QStringLiteral("Expand sidebar"));
    m_toggle->setAccessibleName(expanded ? QStringLiteral("Collapse sidebar")
                                         : QStringLiteral("Expand sidebar"));
    // Badges are refreshed here because their visibility depends on m_expanded, so collapsing
    // hides them even when their count is above 0.
    refreshBadges();
    applySizes();
}

void Sidebar::applySizes()
{
    sizes::setFixedWidth(this, m_expanded ? kExpandedWidth : kCollapsedWidth);
    for (QPushButton *button : std::as_const(m_entries))
        sizes::setIconSize(button, Extent::IconNav);
    sizes::setIconSize(m_toggle, Extent::IconNav);
}

void Sidebar::setCurrentPath(const QString &path)
{
    // The longest matching path wins, so a nested entry beats its parent. For "/sales/new" with
    // entries "/sales" and "/sales/new", both match and "/sales/new" is kept. The "/" check stops
    // "/salesreport" from matching "/sales". With no match, found stays empty, which clears the
    // highlight.
    QString found;
    for (const QString &entryPath : std::as_const(m_paths)) {
        if (path == entryPath || path.startsWith(entryPath + u'/')) {
            if (entryPath.size() > found.size())
                found = entryPath;
        }
    }
    // An unchanged highlight leaves every button untouched.
    if (found == m_highlighted)
        return;
    // Only the old and new entries change: the old one is switched off with a default-coloured
    // icon, the new one on with a gold icon. An empty path finds no button, so setting the first
    // highlight or clearing one touches a single button.
    for (const QString &previous : {m_highlighted, found}) {
        if (QPushButton *button = m_entries.value(previous)) {
            const bool current = previous == found;
            button->setProperty("current", current);
            button->setIcon(frameIcon(navigationIconName(previous),
                                      current ? Theme::tone(Tone::Gold).foreground : QColor()));
            restyle(button);
        }
    }
    m_highlighted = found;
}

QString Sidebar::highlightedPath() const
{
    return m_highlighted;
}

void Sidebar::setBusinessName(const std::optional<QString> &name)
{
    m_workspaceName->setText(name ? *name : QStringLiteral("…"));
}

void Sidebar::setUnsettledCounts(const std::optional<UnsettledCounts> &counts)
{
    // The counts are kept so that a later setExpanded can show the badges again.
    m_counts = counts;
    refreshBadges();
}

void Sidebar::refreshBadges()
{
    for (auto it = m_badges.cbegin(); it != m_badges.cend(); ++it) {
        int count = 0;
        if (m_counts)
            count = it.key() == kCreditors ? m_counts->creditors : m_counts->debtors;
        it.value()->setText(QString::number(count));
        it.value()->setVisible(m_expanded && count > 0);
    }
}

} // namespace tamrik

#include "moc_sidebar.cpp"
