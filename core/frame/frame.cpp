/*
 * Builds the signed-in window: the menu bar on top, then a body row of the sidebar and a column
 * holding the header and the content, then the status bar. A loading line floats over the top edge
 * outside any layout. The constructor connects sidebar, header, menu and keyboard signals to the
 * router, cache and shell. It installs the keyboard and idle watchers as application-wide event
 * filters, then replays the current view, location, reads in flight and dialog so the frame starts
 * in step. Below the overlay width the sidebar leaves the layout and becomes a panel over the
 * content. retire undoes the application-wide hooks and closes any dialog.
 */
#include "core/frame/frame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

#include "core/api/continueon.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/frame/aboutdialog.h"
#include "core/frame/changepassworddialog.h"
#include "core/frame/contentarea.h"
#include "core/frame/framemenubar.h"
#include "core/frame/framereads.h"
#include "core/frame/framestatusbar.h"
#include "core/frame/headerbar.h"
#include "core/frame/pageprint.h"
#include "core/frame/shortcutsdialog.h"
#include "core/frame/sidebar.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/shell/idlesignout.h"
#include "core/shell/keyboardshortcuts.h"
#include "core/ui/appearance.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "core/updates/updatecontroller.h"

namespace tamrik {

namespace {

// This runs in the member initialiser list, so a frame is never built without a role; the reads,
// menus and sidebar are all built from it.
Role signedInRole(const AppContext &context)
{
    const std::optional<Role> role = context.auth.currentRole();
    if (!role)
        throw std::logic_error("The frame opened with nobody signed in");
    return *role;
}

// With nobody known to the provider, or with fields missing, the name and username come out as
// empty strings: value_or gives an empty object, and absent keys convert to empty strings.
HeaderBar::User headerUser(const AppContext &context, Role role)
{
    const QJsonObject user = context.authProvider.user().value_or(QJsonObject());
    return HeaderBar::User{user.value(QStringLiteral("fullName")).toString(),
                           user.value(QStringLiteral("username")).toString(),
                           role};
}

} // namespace

// Member order in the class matters here: m_role is set before m_reads uses it, and m_host is
// moved in before m_keyboard and m_idle read m_host.clock.
Frame::Frame(AppContext &context, FrameHost host, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_host(std::move(host))
    , m_role(signedInRole(context))
    , m_reads(std::make_unique<FrameReads>(context.cache, context.api, context.units, m_role))
    , m_keyboard(std::make_unique<KeyboardShortcuts>(context, m_host.clock))
    , m_idle(std::make_unique<IdleSignOut>(m_host.clock))
{
    setObjectName(QStringLiteral("frame"));
    const HeaderBar::User user = headerUser(context, m_role);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The update-check entry is kept only when the host supplied an UpdateController.
    m_menuBar = new FrameMenuBar(m_role, context.shell, m_host.updates != nullptr, this);
    column->addWidget(m_menuBar);

    m_body = new QWidget(this);
    auto *bodyRow = new QHBoxLayout(m_body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    m_sidebar = new Sidebar(m_role, m_body);
    bodyRow->addWidget(m_sidebar);
    auto *main = new QWidget(m_body);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    m_header = new HeaderBar(user, main);
    if (m_host.updates != nullptr)
        m_header->showUpdates(*m_host.updates);
    m_content = new ContentArea(m_host.reducedMotion, main);
    mainColumn->addWidget(m_header);
    // Stretch 1 gives the content all the height the header does not take.
    mainColumn->addWidget(m_content, 1);
    bodyRow->addWidget(main, 1);
    column->addWidget(m_body, 1);

    m_statusBar = new FrameStatusBar(user.fullName, m_role, *m_reads, m_context.units, this);
    m_statusBar->setZoom(context.appearance.zoom());
    column->addWidget(m_statusBar);

    // The loading line belongs to no layout. placeLoadingLine puts it just under the menu bar, and
    // it is raised over the other widgets while reads are in flight.
    m_loadingLine = new QWidget(this);
    m_loadingLine->setObjectName(QStringLiteral("loadingLine"));
    m_loadingLine->setAttribute(Qt::WA_StyledBackground);
    m_loadingLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loadingLine->hide();

    Router &router = context.router;
    // On a narrow window the sidebar is a panel over the content, so navigating from it closes the
    // panel first.
    connect(m_sidebar, &Sidebar::navigateRequested, this, [this, &router](const QString &path) {
        if (m_overlay)
            m_sidebar->hide();
        router.navigate(Location(path));
    });
    connect(m_sidebar, &Sidebar::toggleRequested, this, &Frame::toggleSidebar);
    connect(m_header, &HeaderBar::navigateRequested, this, [&router](const Location &location) {
        router.navigate(location);
    });
    connect(m_header, &HeaderBar::refreshRequested, this, [this] { m_context.cache.refreshAll(); });
    connect(m_header, &HeaderBar::printRequested, this, &Frame::print);
    connect(m_header, &HeaderBar::changePasswordRequested, this, [this] {
        m_context.shell.openDialog(FrameDialog::ChangePassword);
    });
    connect(m_header, &HeaderBar::shortcutsRequested, this, [this] {
        m_context.shell.openDialog(FrameDialog::Shortcuts);
    });
    connect(m_header, &HeaderBar::signOutRequested, this, [this] { signOut(); });
    connect(m_header, &HeaderBar::sidebarToggleRequested, this, &Frame::toggleSidebar);
    connect(m_menuBar, &FrameMenuBar::triggered, this, &Frame::run);

    connect(m_keyboard.get(), &KeyboardShortcuts::refreshRequested, this, [this] {
        m_context.cache.refreshAll();
    });
    connect(m_keyboard.get(), &KeyboardShortcuts::printRequested, this, &Frame::print);
    connect(
        m_keyboard.get(), &KeyboardShortcuts::fullScreenRequested, this, &Frame::toggleFullScreen);
    connect(m_keyboard.get(), &KeyboardShortcuts::searchFocusRequested, this, [this] {
        m_header->searchField()->setFocus(Qt::ShortcutFocusReason);
        m_header->searchField()->selectAll();
    });
    connect(
        m_keyboard.get(), &KeyboardShortcuts::sidebarToggleRequested, this, &Frame::toggleSidebar);
    connect(m_keyboard.get(), &KeyboardShortcuts::menuRequested, this, [this](QChar menu) {
        m_menuBar->openMenu(menu);
    });
    // Installed on the application, so the shortcuts and the idle timer see input from any widget;
    // retire removes both filters.
    qApp->installEventFilter(m_keyboard.get());

    // The sidebar and the idle limit follow every change to the frame's reads. The same three
    // calls then run once, so the frame starts with whatever the cache already holds.
    connect(m_reads.get(), &FrameReads::changed, this, [this] {
        m_sidebar->setBusinessName(m_reads->businessName());
        m_sidebar->setUnsettledCounts(m_reads->unsettledCounts());
        m_idle->setLimitMinutes(m_reads->idleLockMinutes());
    });
    m_sidebar->setBusinessName(m_reads->businessName());
    m_sidebar->setUnsettledCounts(m_reads->unsettledCounts());
    m_idle->setLimitMinutes(m_reads->idleLockMinutes());
    // expired passes idle = true, so the sign-out shows a notice saying why.
    connect(m_idle.get(), &IdleSignOut::expired, this, [this] { signOut(true); });
    qApp->installEventFilter(m_idle.get());
    m_idle->start();

    connect(&context.shell, &Shell::zoomChanged, this, &Frame::zoomChanged);
    connect(&context.shell, &Shell::viewChanged, this, &Frame::applyView);
    connect(&context.shell, &Shell::dialogChanged, this, &Frame::showDialog);
    connect(&router, &Router::locationChanged, this, &Frame::locationChanged);
    connect(&context.cache, &ReadCache::readsInFlightChanged, this, &Frame::readsInFlightChanged);

    // The connections above only catch later changes, so these calls bring the frame in line with
    // the shell, router and cache as they stand now.
    applyView();
    locationChanged();
    readsInFlightChanged(context.cache.readsInFlight());
    if (context.shell.dialog() != FrameDialog::None)
        showDialog(context.shell.dialog());
}

Frame::~Frame()
{
    // On this second run m_dialog is already null, so no dialog is rejected twice.
    retire();
}

void Frame::retire()
{
    qApp->removeEventFilter(m_keyboard.get());
    qApp->removeEventFilter(m_idle.get());
    m_idle->stop();
    // Only the shell's signals are cut, so a dialog or view change arriving while the frame waits
    // for deletion reaches nothing.
    disconnect(&m_context.shell, nullptr, this, nullptr);
    // A dialog's backdrop belongs to the window, not to the frame.
    if (m_dialog) {
        // m_dialog is cleared first, so the closed handler set up in showDialog sees a different
        // dialog and returns without deleting it a second time.
        ModalDialog *dialog = m_dialog;
        m_dialog = nullptr;
        dialog->reject();
        dialog->deleteLater();
    }
    // The shell's record is cleared too, so it no longer reports a dialog open once the frame has
    // gone.
    if (m_context.shell.dialog() != FrameDialog::None)
        m_context.shell.closeDialog();
}

void Frame::setPage(QWidget *page)
{
    m_content->setPage(page);
}

QWidget *Frame::pageHost() const
{
    return m_content->pageHost();
}

void Frame::locationChanged()
{
    // The sidebar highlight follows every location change, even when the path is the same; the
    // content resets only when the path differs.
    const QString path = m_context.router.location().path();
    m_sidebar->setCurrentPath(path);
    if (path == m_path)
        return;
    // The first path only sets m_path, so the first screen neither scrolls nor fades. Example: ""
    // to "/sales" is stored quietly, then "/sales" to "/stock" calls pathChanged.
    const bool first = m_path.isEmpty();
    m_path = path;
    if (!first)
        m_content->pathChanged();
}

void Frame::readsInFlightChanged(int count)
{
    // Raising keeps the line above widgets that changed stacking since, such as a sidebar
    // reparented as a panel.
    m_loadingLine->setVisible(count > 0);
    if (count > 0)
        m_loadingLine->raise();
    m_header->setRefreshing(count > 0);
}

void Frame::run(const MenuItem &item)
{
    Shell &shell = m_context.shell;
    switch (item.action) {
    case MenuAction::Navigate:
        m_context.router.navigate(item.target);
        break;
    case MenuAction::Print:
        print();
        break;
    case MenuAction::SignOut:
        signOut();
        break;
    case MenuAction::Exit:
        window()->close();
        break;
    case MenuAction::RefreshData:
        m_context.cache.refreshAll();
        break;
    case MenuAction::ToggleToolbar:
        // Each toggle flips the shell's current value, and the shell's viewChanged then updates
        // the frame and the check marks.
        shell.setToolbarVisible(!shell.view().toolbar);
        break;
    case MenuAction::ToggleStatusBar:
        shell.setStatusBarVisible(!shell.view().statusBar);
        break;
    case MenuAction::ZoomIn:
        shell.zoomIn();
        break;
    case MenuAction::ZoomOut:
        shell.zoomOut();
        break;
    case MenuAction::ZoomActualSize:
        shell.zoomToActualSize();
        break;
    case MenuAction::ToggleFullScreen:
        toggleFullScreen();
        break;
    case MenuAction::ChangePassword:
        shell.openDialog(FrameDialog::ChangePassword);
        break;
    case MenuAction::ToggleSingleKeys:
        shell.setSingleKeys(!shell.singleKeys());
        break;
    case MenuAction::ShowShortcuts:
        shell.openDialog(FrameDialog::Shortcuts);
        break;
    case MenuAction::CheckForUpdates:
        // Without a host UpdateController this entry does nothing.
        if (m_host.updates != nullptr)
            m_host.updates->checkOnRequest();
        break;
    case MenuAction::About:
        shell.openDialog(FrameDialog::About);
        break;
    }
}

void Frame::showDialog(FrameDialog dialog)
{
    // At most one frame dialog exists. Any open one is rejected and scheduled for deletion before
    // the next opens, with m_dialog cleared first so its closed handler ignores it.
    if (m_dialog) {
        ModalDialog *previous = m_dialog;
        m_dialog = nullptr;
        previous->reject();
        previous->deleteLater();
    }
    switch (dialog) {
    case FrameDialog::None:
        // None only closes the dialog, which is how the shell's closeDialog reaches the frame.
        return;
    case FrameDialog::Shortcuts:
        m_dialog = new ShortcutsDialog(this);
        break;
    case FrameDialog::ChangePassword:
        m_dialog
            = new ChangePasswordDialog(m_context.api, m_context.cache, m_context.notices, this);
        break;
    case FrameDialog::About: {
        auto *about = new AboutDialog(m_host.updates != nullptr, this);
        if (m_host.updates != nullptr)
            connect(about,
                    &AboutDialog::updateCheckRequested,
                    m_host.updates,
                    &UpdateController::checkOnRequest);
        m_dialog = about;
        break;
    }
    }
    ModalDialog *opened = m_dialog;
    // The handler remembers which dialog and which kind it opened. If another dialog has replaced
    // it, it does nothing. Otherwise it frees the dialog and tells the shell, but only while the
    // shell still records this same kind, so a newer request is not closed.
    connect(opened, &ModalDialog::closed, this, [this, opened, dialog] {
        if (m_dialog != opened)
            return;
        m_dialog = nullptr;
        opened->deleteLater();
        if (m_context.shell.dialog() == dialog)
            m_context.shell.closeDialog();
    });
    opened->open();
}

void Frame::zoomChanged(double zoom)
{
    // The zoom changes every px size, so the overlay decision and the loading line's height are
    // worked out again.
    m_context.appearance.setZoom(zoom);
    m_statusBar->setZoom(zoom);
    updateOverlay();
    placeLoadingLine();
}

void Frame::applyView()
{
    const ViewFlags view = m_context.shell.view();
    m_header->setQuickActionsVisible(view.toolbar);
    m_statusBar->setVisible(view.statusBar);
    placeOverlay();
}

void Frame::toggleFullScreen()
{
    QWidget *window = this->window();
    // XOR flips only the full-screen bit and leaves the maximised or minimised bits as they are.
    window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
}

bool Frame::isSidebarPanelOpen() const
{
    // Only a visible panel counts; a sidebar sitting beside the content is never a panel.
    return m_overlay && m_sidebar->isVisible();
}

void Frame::toggleSidebar()
{
    // As a panel, the toggle shows or hides it. Beside the content, it switches between expanded
    // and collapsed, and m_expanded keeps that choice for when the window widens again.
    if (m_overlay) {
        m_sidebar->setVisible(!m_sidebar->isVisible());
        if (m_sidebar->isVisible()) {
            placeOverlay();
            m_sidebar->raise();
        }
        return;
    }
    m_expanded = !m_expanded;
    m_sidebar->setExpanded(m_expanded);
}

void Frame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateOverlay();
    placeLoadingLine();
}

void Frame::placeLoadingLine()
{
    m_loadingLine->setGeometry(
        0, m_menuBar->height(), width(), sizes::px(this, kLoadingLineHeight));
}

void Frame::updateOverlay()
{
    // Width divided by zoom gives unzoomed px. At zoom 1.25 a 900 px window counts as 720, which
    // is below 768, so the sidebar becomes a panel.
    const bool overlay = width() / sizes::zoomOf(this) < kOverlayBelow;
    m_content->setWide(!overlay);
    m_header->setSidebarButtonVisible(overlay);
    // With the mode unchanged, the panel is only placed again, since its height depends on the
    // window's size.
    if (overlay == m_overlay) {
        placeOverlay();
        return;
    }
    m_overlay = overlay;
    auto *bodyRow = static_cast<QHBoxLayout *>(m_body->layout());
    if (overlay) {
        // Taken out of the row and parented to the frame, the sidebar floats over the content. As
        // a panel it is always expanded and starts hidden.
        bodyRow->removeWidget(m_sidebar);
        m_sidebar->setParent(this);
        m_sidebar->setExpanded(true);
        m_sidebar->hide();
        placeOverlay();
    } else {
        // Back at index 0, left of the main column, the sidebar takes the collapse state the user
        // last chose.
        m_sidebar->setParent(m_body);
        bodyRow->insertWidget(0, m_sidebar);
        m_sidebar->setExpanded(m_expanded);
        m_sidebar->show();
    }
}

void Frame::placeOverlay()
{
    if (!m_overlay)
        return;
    const int top = m_menuBar->height();
    // The panel runs from under the menu bar down to the status bar's top, or to the frame's
    // bottom when the status bar is hidden. max keeps the height from going negative on a tiny
    // window.
    const int bottom = m_statusBar->isVisible() ? m_statusBar->y() : height();
    sizes::setFixedWidth(m_sidebar, kOverlayWidth);
    m_sidebar->setGeometry(0, top, m_sidebar->width(), std::max(0, bottom - top));
}

void Frame::print()
{
    // The lambda holds a share of the printer, so it lives as long as that connection needs it;
    // the dialog deletes itself when closed.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, printer] {
        // The page printed is whatever the router shows at the moment the dialog is accepted.
        printPage(m_context.router.page(), *printer);
    });
    dialog->open();
}

void Frame::signOut(bool idle)
{
    Router &router = m_context.router;
    Notices &notices = m_context.notices;
    continueOn(
        &router, m_context.authProvider.logout(), [&router, &notices, idle](const QFuture<void> &) {
            if (idle)
                notices.information(QStringLiteral("Signed out after being idle"));
            router.replace(Location(QStringLiteral("/login")));
        });
}

} // namespace tamrik

#include "moc_frame.cpp"
