#include "host/mainwindow.h"

#include "core/ui/theme.h"
#include "host/appidentity.h"

#include <QPalette>
#include <QScreen>

namespace tamrik {

namespace {
// The program is light whatever the desktop's own colour scheme is.
QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Theme::canvas());
    palette.setColor(QPalette::WindowText, Theme::text());
    palette.setColor(QPalette::Base, Theme::surface());
    palette.setColor(QPalette::AlternateBase, Theme::canvas());
    palette.setColor(QPalette::Text, Theme::text());
    palette.setColor(QPalette::PlaceholderText, Theme::mutedText());
    palette.setColor(QPalette::Button, Theme::surface());
    palette.setColor(QPalette::ButtonText, Theme::text());
    palette.setColor(QPalette::ToolTipBase, Theme::surface());
    palette.setColor(QPalette::ToolTipText, Theme::text());
    palette.setColor(QPalette::Highlight, Theme::accent());
    palette.setColor(QPalette::HighlightedText, Theme::surface());
    palette.setColor(QPalette::Disabled, QPalette::Text, Theme::mutedText());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Theme::mutedText());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Theme::mutedText());
    return palette;
}
// Window sizes, the same at every zoom: the window holds the zoomed screens.
constexpr QSize kMinimumSize(1024, 640);
constexpr QSize kRestoredSize(1280, 800);

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(kProductName);
    setPalette(lightPalette());
    setMinimumSize(kMinimumSize);
    // The size and place it returns to when the user restores it from maximized.
    resize(kRestoredSize);
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

} // namespace tamrik

#include "moc_mainwindow.cpp"
