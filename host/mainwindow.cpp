#include "host/mainwindow.h"

#include "core/ui/theme.h"
#include "host/appidentity.h"

#include <QScreen>

namespace tamrik {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(kProductName);
    setMinimumSize(Theme::px(1024), Theme::px(640));
    // The size and place it returns to when the user restores it from maximized.
    resize(Theme::px(1280), Theme::px(800));
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);
}

} // namespace tamrik
