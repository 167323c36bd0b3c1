#include "core/ui/theme.h"
#include "host/appidentity.h"
#include "host/clock.h"
#include "host/contextmenufilter.h"
#include "host/handover.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/hostcommands.h"
#include "host/hostwindows.h"
#include "host/keychainstore.h"
#include "host/mainwindow.h"
#include "host/reducedmotion.h"
#include "host/screensready.h"
#include "host/splashwindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    using namespace tamrik;

    // Zero of the splash's minimum time: the moment the program began to start.
    SystemClock clock;
    QApplication app(argc, argv);
    applyAppIdentity(app);
    app.setStyleSheet(Theme::styleSheet());
    ContextMenuFilter contextMenus;
    app.installEventFilter(&contextMenus);

    KeychainStore store(kAppIdentifier);
    const auto probe = makeHardwareProbe();
    HostCommands commands(store, *probe);

    MainWindow mainWindow;
    SplashWindow splash(systemPrefersReducedMotion());
    splash.show();

    ScreensReady screensReady;
    HostWindows windows(mainWindow, splash);
    HandOver handOver(windows, screensReady, clock);
    handOver.start();

    // The screens go here: build the frame into mainWindow.setCentralWidget(…), hand it
    // `commands` and `screensReady`, and let the first screen raise it. Until then the empty
    // window is ready as soon as the event loop runs.
    QTimer::singleShot(0, &screensReady, &ScreensReady::raise);

    return app.exec();
}
