#include "admin/adminroutes.h"
#include "core/api/apibaseurl.h"
#include "core/api/apiclient.h"
#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/errors/clienterrorreporter.h"
#include "core/errors/diagnosticlog.h"
#include "core/errors/errorhandlers.h"
#include "core/frame/appview.h"
#include "core/frame/frame.h"
#include "core/frame/screenssettle.h"
#include "core/router/placeholderroutes.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/session/session.h"
#include "core/session/startuploads.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/guardedapplication.h"
#include "core/ui/noticestack.h"
#include "customers/customerroutes.h"
#include "host/appidentity.h"
#include "host/browser.h"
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
#include "signin/signinroutes.h"
#include "trade/traderoutes.h"

#include <QProcess>
#include <QSettings>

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
    const HostCommandRunner host
        = [&commands](const QString &command, const QJsonObject &arguments) {
              return commands.invoke(command, arguments);
          };

    HttpTransport transport(apiBaseUrl());
    Session session(host, transport);
    ApiClient api(transport, session);
    DiagnosticLog log;
    ClientErrorReporter reporter(transport, session, log);
    reporter.setAppVersion(kAppVersion);
    installErrorHandlers(reporter, log);
    app.setFailureHandler([&reporter](const std::exception_ptr &error) {
        reporter.report(error, ErrorKind::Uncaught);
    });

    ReadCache cache;
    Notices notices;
    AuthProvider auth(api, session, cache);
    QSettings settings;
    Shell shell(settings);
    Appearance appearance;
    RouteTable routes;
    registerPlaceholderRoutes(routes);
    registerTradeRoutes(routes, openInBrowser);
    registerCustomerRoutes(routes);
    registerAdminRoutes(routes);
    registerSignInRoutes(routes);
    Router router(std::move(routes), auth);
    AppContext context{.router = router,
                       .auth = auth,
                       .shell = shell,
                       .appearance = appearance,
                       .host = host,
                       .api = &api,
                       .session = &session,
                       .cache = &cache,
                       .notices = &notices,
                       .authProvider = &auth,
                       .reporter = &reporter,
                       // The stored session stays in the credential store, so the new
                       // process starts signed in.
                       .reload = [&app] {
                           QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                                   app.arguments().mid(1));
                           app.quit();
                       }};
    reporter.setRouteSource([&router] { return router.location().toString(); });

    MainWindow mainWindow;
    // The update check arrives with the updater; until then the frame leaves its entries out.
    FrameHost frameHost;
    frameHost.reducedMotion = systemPrefersReducedMotion();
    mainWindow.setCentralWidget(new AppView(context, frameHost));
    new NoticeStack(notices, &mainWindow);
    SplashWindow splash(systemPrefersReducedMotion(), appearance.zoom());
    splash.show();

    ScreensReady screensReady;
    ScreensSettle settle(router, cache);
    QObject::connect(&settle, &ScreensSettle::settled, &screensReady, &ScreensReady::raise);
    HostWindows windows(mainWindow, splash);
    HandOver handOver(windows, screensReady, clock);
    handOver.start();

    // The first screen shows "Loading…" until the saved session is loaded and the server has
    // said who it belongs to.
    router.start(context, Location(QStringLiteral("/")));
    continueOn(&auth, startUpLoads(session, transport, host), [&auth](const QFuture<void> &) {
        auth.start();
    });

    return app.exec();
}
