#include "admin/adminroutes.h"
#include "core/api/apibaseurl.h"
#include "core/clientservices.h"
#include "core/errors/clienterrorreporter.h"
#include "core/errors/errorhandlers.h"
#include "core/frame/appview.h"
#include "core/frame/frame.h"
#include "core/frame/screenssettle.h"
#include "core/ui/guardedapplication.h"
#include "core/ui/noticestack.h"
#include "core/updates/updatecontroller.h"
#include "customers/customerroutes.h"
#include "host/appidentity.h"
#include "host/browser.h"
#include "host/clock.h"
#include "host/contextmenufilter.h"
#include "host/handover.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/hostcommands.h"
#include "host/hostupdater.h"
#include "host/hostwindows.h"
#include "host/keychainstore.h"
#include "host/mainwindow.h"
#include "host/packageinstaller.h"
#include "host/reducedmotion.h"
#include "host/restart.h"
#include "host/screensready.h"
#include "host/splashwindow.h"
#include "host/updatersettings.h"
#include "money/moneyroutes.h"
#include "reports/reportroutes.h"
#include "signin/signinroutes.h"
#include "stock/stockroutes.h"
#include "trade/traderoutes.h"

#include <QSettings>

#include <cstdio>

int main(int argc, char *argv[])
{
    using namespace tamrik;

    // Zero of the splash's minimum time: the moment the program began to start.
    SystemClock clock;
    GuardedApplication app(argc, argv);
    applyAppIdentity(app);
    ContextMenuFilter contextMenus;
    app.installEventFilter(&contextMenus);

    KeychainStore store(kAppIdentifier);
    const auto probe = makeHardwareProbe();
    HostCommands commands(store, *probe);

    QSettings settings;
    RouteTable routes;
    registerTradeRoutes(routes, openInBrowser);
    registerCustomerRoutes(routes);
    registerMoneyRoutes(routes);
    registerStockRoutes(routes);
    registerReportRoutes(routes);
    registerAdminRoutes(routes);
    registerSignInRoutes(routes);
    ClientServices services({.baseUrl = apiBaseUrl(),
                             .commands =
                                 [&commands](const QString &command, const QJsonObject &arguments) {
                                     return commands.invoke(command, arguments);
                                 },
                             .settings = settings,
                             // The stored session stays in the credential store, so the new
                             // process starts signed in.
                             .reload =
                                 [&app] {
                                     restartProgram(app);
                                 }},
                            std::move(routes));
    ClientErrorReporter &reporter = services.reporter();
    reporter.setAppVersion(kAppVersion);
    installErrorHandlers(reporter, services.log());
    app.setFailureHandler([&reporter](const std::exception_ptr &error) {
        reporter.report(error, ErrorKind::Uncaught);
    });

    // Made before any update can swap the program's folder, so the program's path is read
    // while it still names the running file.
    const std::unique_ptr<PackageInstaller> installer = makePackageInstaller();
    HostUpdater updater(
        builtInUpdaterSettings(apiBaseUrl()), *installer, [&app] { restartProgram(app); });
    UpdateController updates(updater, &services.log());

    MainWindow mainWindow;
    FrameHost frameHost;
    frameHost.updates = &updates;
    frameHost.reducedMotion = systemPrefersReducedMotion();
    mainWindow.setCentralWidget(new AppView(services.context(), frameHost));
    new NoticeStack(services.notices(), &mainWindow);
    SplashWindow splash(systemPrefersReducedMotion(), services.appearance().zoom());
    splash.show();

    ScreensReady screensReady;
    ScreensSettle settle(services.router(), services.cache());
    QObject::connect(&settle, &ScreensSettle::settled, &screensReady, &ScreensReady::raise);
    HostWindows windows(mainWindow, splash);
    HandOver handOver(windows, screensReady, clock);
    handOver.start();
    // For checking an installed copy: the program ends once its first screen is ready.
    if (app.arguments().contains(QStringLiteral("--exit-when-ready"))) {
        QObject::connect(&screensReady, &ScreensReady::raised, &app, [] {
            std::puts("ready");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

    // The first screen shows "Loading…" until the saved session is loaded and the server has
    // said who it belongs to.
    services.start(Location(QStringLiteral("/")));
    updates.startSchedule();

    return app.exec();
}
