/*
 * Builds the row above the screen and turns its clicks into signals: the search field emits
 * navigateRequested with a transactions location, and the quick actions and account menu emit
 * their own request signals for the owner to handle. The update button is added later and only
 * once, by showUpdates, and it follows the UpdateController from then on. While the owner keeps
 * setRefreshing on, a timer redraws the refresh icon turned a further step each tick. An event
 * filter on the account menu places it each time it is shown.
 */
#include "core/frame/headerbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "core/frame/navigationicons.h"
#include "core/frame/updatebutton.h"
#include "core/shell/usertexts.h"
#include "core/ui/icon.h"
#include "core/ui/menubutton.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "core/updates/updatecontroller.h"

namespace tamrik {

namespace {

// Room at the right of the search field for the key cap drawn over it.
constexpr int kSearchKeyCapRoom = 22;
// One tick turns the icon 30 degrees, and with a tick every 60 ms a full turn takes 12 ticks, or
// 720 ms.
constexpr int kSpinStepDegrees = 30;
constexpr int kSpinTickMs = 60;
} // namespace

HeaderBar::HeaderBar(const User &user, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("headerBar"));
    auto *row = new QHBoxLayout(this);
    sizes::setMargins(row, Space::Large, Space::None, Space::Large, Space::None);
    sizes::setSpacing(row, Space::Small);

    // Hidden at first; setSidebarButtonVisible shows it while the sidebar is a panel over the
    // content.
    m_sidebarButton = actionButton(QStringLiteral("menu"), QStringLiteral("Open sidebar"), this);
    m_sidebarButton->hide();
    connect(m_sidebarButton, &QToolButton::clicked, this, &HeaderBar::sidebarToggleRequested);
    row->addWidget(m_sidebarButton);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("headerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setAccessibleName(QStringLiteral("Search transactions"));
    QAction *searchIcon
        = m_search->addAction(frameIcon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    // Named like its field for assistive tools; pressing it goes to the field.
    searchIcon->setText(m_search->accessibleName());
    connect(searchIcon, &QAction::triggered, m_search, [this] { m_search->setFocus(); });
    // The key cap "/" is laid out inside the field itself. It ignores the mouse so that clicks
    // fall through to the field, and applySizes sets text margins so typed text stops short of it.
    auto *capRow = new QHBoxLayout(m_search);
    sizes::setMargins(capRow, Space::None, Space::None, Space::Small, Space::None);
    capRow->addStretch(1);
    auto *keyCap = new QLabel(QStringLiteral("/"), m_search);
    keyCap->setObjectName(QStringLiteral("searchKeyCap"));
    keyCap->setAttribute(Qt::WA_TransparentForMouseEvents);
    capRow->addWidget(keyCap, 0, Qt::AlignVCenter);
    // Focus leaves the field before the signal, so a key shortcut works on the new screen instead
    // of being typed into the search.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        const Location target = searchLocation(m_search->text());
        m_search->clearFocus();
        Q_EMIT navigateRequested(target);
    });
    row->addWidget(m_search, 1);
    row->addStretch(1);

    m_quickActions = new QWidget(this);
    m_quickActions->setObjectName(QStringLiteral("quickActions"));
    m_quickActions->setAccessibleName(QStringLiteral("Quick actions"));
    auto *actions = new QHBoxLayout(m_quickActions);
    actions->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(actions, Space::Tight);
    QToolButton *newCustomer
        = actionButton(QStringLiteral("plus"), QStringLiteral("New customer (C)"), m_quickActions);
    // The new customer action is a route rather than a signal of its own: the customers screen is
    // reached with new=1 in its query.
    connect(newCustomer, &QToolButton::clicked, this, [this] {
        Q_EMIT navigateRequested(Location::parse(QStringLiteral("/customers?new=1")));
    });
    m_refresh = actionButton(
        QStringLiteral("refresh"), QStringLiteral("Refresh data (F5)"), m_quickActions);
    connect(m_refresh, &QToolButton::clicked, this, &HeaderBar::refreshRequested);
    QToolButton *print
        = actionButton(QStringLiteral("printer"), QStringLiteral("Print (Ctrl+P)"), m_quickActions);
    connect(print, &QToolButton::clicked, this, &HeaderBar::printRequested);
    actions->addWidget(newCustomer);
    actions->addWidget(m_refresh);
    actions->addWidget(print);
    row->addWidget(m_quickActions);

    // The account button shows the user's initials; its menu opens with the full name and the
    // "@username · role" line, both disabled, so they act as headings rather than actions.
    m_account = new MenuButton(this);
    m_account->setObjectName(QStringLiteral("accountButton"));
    m_account->setAccessibleName(QStringLiteral("Account menu"));
    m_account->setText(initialsOf(user.fullName));
    m_account->setCursor(Qt::PointingHandCursor);
    m_accountMenu = m_account->menu();
    QAction *name = m_accountMenu->addAction(user.fullName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setEnabled(false);
    m_accountMenu
        ->addAction(QStringLiteral("@") + user.username + QStringLiteral(" · ")
                    + roleLabel(user.role))
        ->setEnabled(false);
    m_accountMenu->addSeparator();
    connect(m_accountMenu->addAction(frameIcon(QStringLiteral("shield")),
                                     QStringLiteral("Change password")),
            &QAction::triggered,
            this,
            &HeaderBar::changePasswordRequested);
    connect(m_accountMenu->addAction(frameIcon(QStringLiteral("info")),
                                     QStringLiteral("Keyboard shortcuts")),
            &QAction::triggered,
            this,
            &HeaderBar::shortcutsRequested);
    m_accountMenu->addSeparator();
    connect(
        m_accountMenu->addAction(frameIcon(QStringLiteral("log-out")), QStringLiteral("Sign out")),
        &QAction::triggered,
        this,
        &HeaderBar::signOutRequested);
    // The filter lets eventFilter move the menu each time it is shown.
    m_accountMenu->installEventFilter(this);
    row->addWidget(m_account);

    m_spin.setInterval(kSpinTickMs);
    connect(&m_spin, &QTimer::timeout, this, &HeaderBar::turnRefreshIcon);
    applySizes();
}

// The text is trimmed first, so "  ring  " gives "/transactions?q=ring", and blank text gives
// "/transactions" with no q at all.
Location HeaderBar::searchLocation(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Location(QStringLiteral("/transactions"));
    return Location(QStringLiteral("/transactions"), QueryParams{{QStringLiteral("q"), trimmed}});
}

void HeaderBar::showUpdates(UpdateController &updates)
{
    // Calling it a second time does nothing, so only one update button and one set of connections
    // ever exists.
    if (m_update != nullptr)
        return;
    m_update = new UpdateButton(this);
    // The constructor made this layout a QHBoxLayout, so the cast holds. The update button is
    // inserted at the account button's index, which puts it just to the left of the account
    // button.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(row->indexOf(m_account), m_update);
    sizes::setIconSize(m_update, Extent::IconNav);
    // follow runs once now and again on each knownUpdateChanged. It passes the known update's
    // version, or none when there is none. m_update is the receiver, so the connection ends with
    // the button.
    const auto follow = [this, &updates] {
        const std::optional<UpdateOffer> &known = updates.knownUpdate();
        m_update->setKnownVersion(known ? std::optional(known->version) : std::nullopt);
    };
    follow();
    connect(&updates, &UpdateController::knownUpdateChanged, m_update, follow);
    connect(
        m_update, &UpdateButton::openUpdateRequested, &updates, &UpdateController::openKnownUpdate);
    connect(m_update, &UpdateButton::checkRequested, &updates, &UpdateController::checkOnRequest);
}

// The tooltip also serves as the accessible name, so the shortcut in brackets, such as "(F5)", is
// read out too.
QToolButton *HeaderBar::actionButton(const QString &iconName, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setProperty("headerAction", true);
    button->setIcon(frameIcon(iconName));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void HeaderBar::applySizes()
{
    sizes::setFixedHeight(this, Extent::HeaderBar);
    sizes::setMaximumWidth(m_search, Extent::HeaderSearch);
    sizes::setTextMargins(m_search, kSearchKeyCapRoom);
    sizes::setFixedSize(m_account, Extent::Avatar, Extent::Avatar);
    // Every tool button found gets the navigation icon size, except the account button, which
    // shows initials rather than an icon. The update button is sized in showUpdates, because it is
    // added after this runs.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        if (button != m_account)
            sizes::setIconSize(button, Extent::IconNav);
    }
}

bool HeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    // The account menu opens aligned to the right edge of its button.
    if (watched == m_accountMenu && event->type() == QEvent::Show) {
        // The menu's right edge is put at the button's right edge, with its top a Tight gap below
        // the button's bottom. The event is still passed on, so the menu shows as usual.
        const QPoint corner
            = m_account->mapToGlobal(QPoint(m_account->width(), m_account->height()));
        m_accountMenu->move(corner.x() - m_accountMenu->width(),
                            corner.y() + sizes::px(this, Space::Tight));
    }
    return QFrame::eventFilter(watched, event);
}

void HeaderBar::setQuickActionsVisible(bool visible)
{
    m_quickActions->setVisible(visible);
}

void HeaderBar::setSidebarButtonVisible(bool visible)
{
    m_sidebarButton->setVisible(visible);
}

void HeaderBar::setRefreshing(bool refreshing)
{
    // Asking for the state the timer is already in is ignored, so repeated calls neither restart
    // the turn nor reset the angle.
    if (refreshing == m_spin.isActive())
        return;
    if (refreshing) {
        m_spin.start();
        return;
    }
    m_spin.stop();
    // On stop the angle returns to 0 and the plain icon is set again, so the icon never rests part
    // way through a turn.
    m_angle = 0;
    m_refresh->setIcon(frameIcon(QStringLiteral("refresh")));
}

void HeaderBar::turnRefreshIcon()
{
    // The angle wraps at 360, e.g. 330 + 30 gives 0.
    m_angle = (m_angle + kSpinStepDegrees) % 360;
    const int size = m_refresh->iconSize().width();
    // The pixmap is drawn at the widget's device pixel ratio so the turned icon stays sharp on
    // high density screens.
    const qreal ratio = devicePixelRatioF();
    const QPixmap still = iconPixmap(QStringLiteral("refresh"), size, QColor(), ratio);
    QPixmap turned(still.size());
    turned.fill(Qt::transparent);
    turned.setDevicePixelRatio(ratio);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving to the centre, rotating and moving back turns the icon about its middle rather than
    // its top left corner.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(m_angle);
    painter.translate(-size / 2.0, -size / 2.0);
    painter.drawPixmap(0, 0, still);
    painter.end();
    m_refresh->setIcon(QIcon(turned));
}

} // namespace tamrik

#include "moc_headerbar.cpp"
