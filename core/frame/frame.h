#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/monotonicclock.h"
#include "core/roles.h"
#include "core/shell/framemenus.h"
#include "core/shell/shell.h"
#include "core/ui/modaldialog.h"

namespace tamrik {

struct AppContext;
class ContentArea;
class FrameMenuBar;
class FrameReads;
class FrameStatusBar;
class HeaderBar;
class IdleSignOut;
class KeyboardShortcuts;
class Sidebar;
class UpdateController;

// What the desktop host adds to the frame.
struct FrameHost
{
    // The updates; none leaves out the update button, the menu entry and the About button.
    UpdateController *updates = nullptr;
    bool reducedMotion = false;
    // The clock of the shortcut prefix and the idle sign-out.
    MonotonicClock clock = steadyClock();
};

// Everything around a signed-in screen: the menu bar, the sidebar, the header row, the content
// and the status bar, with the keyboard, the idle sign-out, the frame's dialogs and printing.
// It lives while a signed-in screen shows; the keyboard and idle watch go with it.
class Frame final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frame)

public:
    static constexpr int kOverlayBelow = 768; // zoomed px of window width
    static constexpr int kOverlayWidth = 288; // 18 rem
    static constexpr int kLoadingLineHeight = 2;

    // The context must be complete (api, cache, notices, authProvider) and someone signed in.
    Frame(AppContext &context, FrameHost host, QWidget *parent = nullptr);
    ~Frame() override;

    Role role() const { return m_role; }
    void setPage(QWidget *page);
    QWidget *pageHost() const;

    Sidebar *sidebar() const { return m_sidebar; }
    HeaderBar *header() const { return m_header; }
    FrameStatusBar *statusBar() const { return m_statusBar; }
    FrameMenuBar *menuBar() const { return m_menuBar; }
    ContentArea *content() const { return m_content; }
    QWidget *loadingLine() const { return m_loadingLine; }
    FrameReads &reads() const { return *m_reads; }
    IdleSignOut &idleSignOut() const { return *m_idle; }
    ModalDialog *openDialog() const { return m_dialog; }

    // The sidebar sits beside the content, or is a panel over it on a narrow window.
    bool isOverlay() const { return m_overlay; }
    bool isSidebarPanelOpen() const;
    void toggleSidebar();
    // The print dialog, then the screen's marked document (or a blank page).
    void print();
    // idle: after the idle limit, which tells the user why.
    void signOut(bool idle = false);
    // Stops the keyboard, the idle watch and any open dialog at once, before the frame is deleted
    // later (it may be going away from inside one of its own signals).
    void retire();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void run(const MenuItem &item);
    void showDialog(FrameDialog dialog);
    void zoomChanged(double zoom);
    void applyView();
    void placeOverlay();
    void placeLoadingLine();
    void updateOverlay();
    void locationChanged();
    void readsInFlightChanged(int count);
    void toggleFullScreen();

    AppContext &m_context;
    FrameHost m_host;
    Role m_role;
    std::unique_ptr<FrameReads> m_reads;
    std::unique_ptr<KeyboardShortcuts> m_keyboard;
    std::unique_ptr<IdleSignOut> m_idle;
    FrameMenuBar *m_menuBar = nullptr;
    Sidebar *m_sidebar = nullptr;
    HeaderBar *m_header = nullptr;
    ContentArea *m_content = nullptr;
    FrameStatusBar *m_statusBar = nullptr;
    QWidget *m_loadingLine = nullptr;
    QWidget *m_body = nullptr;
    QPointer<ModalDialog> m_dialog;
    QString m_path;
    bool m_overlay = false;
    bool m_expanded = true;
};

} // namespace tamrik
