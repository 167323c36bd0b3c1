// How long the client takes from the start of its process to the screens-ready signal, and how
// much memory it then holds (proportional set size). Two cases: nobody signed in (the sign-in
// screen), and an administrator signed in (the frame with the landing screen) against a company
// server this program starts on a free loopback port. Each case runs in a fresh process several
// times; only figures are printed.
//
//   bench_startup [runs]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "core/api/apiclient.h"
#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/frame/appview.h"
#include "core/frame/screenssettle.h"
#include "core/router/placeholderroutes.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/session/session.h"
#include "core/session/sessionrecord.h"
#include "core/session/startuploads.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/noticestack.h"
#include "host/credentialstore.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/hostcommands.h"
#include "host/mainwindow.h"
#include "signin/signinroutes.h"

using namespace tamrik;

namespace {

// Milliseconds since this process was started by the kernel: its start tick from
// /proc/self/stat against the boot-time clock the tick counts on.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Proportional set size in KiB from /proc/self/smaps_rollup.
qint64 pssKib()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pss(QStringLiteral("^Pss:\\s+(\\d+) kB"),
                                        QRegularExpression::MultilineOption);
    return pss.match(QString::fromLatin1(rollup.readAll())).captured(1).toLongLong();
}

// The credential store of a computer on which the given session was saved before.
class PreparedStore final : public CredentialStore
{
public:
    explicit PreparedStore(const QString &session)
    {
        if (!session.isEmpty())
            m_values.insert(QStringLiteral("session"), session);
    }
    QFuture<std::optional<QString>> read(const QString &account) override
    {
        return QtFuture::makeReadyFuture(m_values.contains(account)
                                             ? std::optional<QString>(m_values.value(account))
                                             : std::nullopt);
    }
    QFuture<void> write(const QString &account, const QString &value) override
    {
        m_values.insert(account, value);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> remove(const QString &account) override
    {
        m_values.remove(account);
        return QtFuture::makeReadyFuture();
    }

private:
    QHash<QString, QString> m_values;
};

// One start of the client, wired as app/main.cpp wires it, with the credential store above.
int measure(int argc, char *argv[], const QString &baseUrl, const QString &session)
{
    QApplication app(argc, argv);
    QTemporaryDir preferences;
    PreparedStore store(session);
    const auto probe = makeHardwareProbe();
    HostCommands commands(store, *probe);
    const HostCommandRunner host
        = [&commands](const QString &command, const QJsonObject &arguments) {
              return commands.invoke(command, arguments);
          };
    HttpTransport transport(baseUrl);
    Session sessionStore(host, transport);
    ApiClient api(transport, sessionStore);
    ReadCache cache;
    Notices notices;
    AuthProvider auth(api, sessionStore, cache);
    QSettings settings(preferences.filePath(QStringLiteral("preferences.ini")),
                       QSettings::IniFormat);
    Shell shell(settings);
    Appearance appearance;
    RouteTable routes;
    registerPlaceholderRoutes(routes);
    registerSignInRoutes(routes);
    Router router(std::move(routes), auth);
    AppContext context{.router = router,
                       .auth = auth,
                       .shell = shell,
                       .appearance = appearance,
                       .host = host,
                       .api = &api,
                       .session = &sessionStore,
                       .cache = &cache,
                       .notices = &notices,
                       .authProvider = &auth};
    MainWindow mainWindow;
    FrameHost frameHost;
    mainWindow.setCentralWidget(new AppView(context, frameHost));
    new NoticeStack(notices, &mainWindow);
    ScreensSettle settle(router, cache);

    double readyMs = -1;
    QObject::connect(&settle, &ScreensSettle::settled, &app, [&] {
        readyMs = msSinceProcessStart();
        mainWindow.show();
        // Memory once the window has been drawn and the screen's reads have come in.
        QTimer::singleShot(1500, &app, [&] {
            std::printf("ready_ms=%.1f pss_kib=%lld view=%s\n",
                        readyMs,
                        pssKib(),
                        qPrintable(router.location().path()));
            std::fflush(stdout);
            app.quit();
        });
    });
    router.start(context, Location(QStringLiteral("/")));
    continueOn(&auth, startUpLoads(sessionStore, transport, host), [&auth](const QFuture<void> &) {
        auth.start();
    });
    return app.exec();
}

struct Reply
{
    int status = 0;
    QJsonObject body;
};

Reply call(QNetworkAccessManager &network,
           const QString &method,
           const QString &url,
           const QJsonObject &body = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = method == QStringLiteral("POST")
                               ? network.post(request, QJsonDocument(body).toJson())
                               : network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 QJsonDocument::fromJson(reply->readAll()).object()};
    reply->deleteLater();
    return result;
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A company with its administrator signed in: the session the credential store would hold.
QString prepareCompany(const QString &baseUrl, const QString &outbox)
{
    QNetworkAccessManager network;
    const QString email = QStringLiteral("owner@bench.example.com");
    const QString password = QStringLiteral("bench-password-1");
    const Reply registered = call(network,
                                  QStringLiteral("POST"),
                                  baseUrl + QStringLiteral("/auth/register"),
                                  {{"companyName", "Bench Gold Ltd"},
                                   {"fullName", "Ama Mensah"},
                                   {"email", email},
                                   {"password", password}});
    if (registered.status != 201)
        qFatal("registering the company failed (%d)", registered.status);
    static const QRegularExpression link(
        QStringLiteral("/auth/verify-email\\?token=[A-Za-z0-9_-]+"));
    QString confirmation;
    for (const QString &name : QDir(outbox).entryList(QDir::Files)) {
        QFile mail(QDir(outbox).filePath(name));
        if (mail.open(QIODevice::ReadOnly))
            confirmation = link.match(QString::fromUtf8(mail.readAll())).captured(0);
    }
    if (confirmation.isEmpty()
        || call(network, QStringLiteral("GET"), baseUrl + confirmation).status != 200)
        qFatal("confirming the address failed");
    const Reply signedIn = call(network,
                                QStringLiteral("POST"),
                                baseUrl + QStringLiteral("/auth/login"),
                                {{"identifier", email}, {"password", password}});
    if (signedIn.status != 200)
        qFatal("signing in failed (%d)", signedIn.status);
    return toJsonText(sessionFromTokens(signedIn.body));
}

struct Figures
{
    QList<double> readyMs;
    QList<double> pssMib;
};

Figures runCase(const QString &baseUrl, const QString &session, int runs)
{
    Figures figures;
    static const QRegularExpression line(
        QStringLiteral("ready_ms=([\\d.-]+) pss_kib=(-?\\d+) view=(\\S+)"));
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAMRIK_BENCH_API"), baseUrl);
        environment.insert(QStringLiteral("TAMRIK_BENCH_SESSION"), session);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
        child.waitForFinished(60'000);
        const QRegularExpressionMatch match
            = line.match(QString::fromLatin1(child.readAllStandardOutput()));
        if (!match.hasMatch())
            qFatal("a measured start gave no figures");
        figures.readyMs.append(match.captured(1).toDouble());
        figures.pssMib.append(match.captured(2).toDouble() / 1024.0);
        if (i == 0)
            std::printf("  screen shown: %s\n", qPrintable(match.captured(3)));
    }
    return figures;
}

void print(const char *label, QList<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-22s median %7.1f %s  (min %.1f, max %.1f, %lld runs)\n",
                label,
                values.at(values.size() / 2),
                unit,
                values.first(),
                values.last(),
                static_cast<long long>(values.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--measure") == 0) {
        return measure(argc,
                       argv,
                       qEnvironmentVariable("TAMRIK_BENCH_API"),
                       qEnvironmentVariable("TAMRIK_BENCH_SESSION"));
    }

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir data;
    const QString outbox = data.filePath(QStringLiteral("outbox"));
    QDir().mkpath(outbox);
    const int port = freePort();
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(TAMRIK_SERVER_BINARY),
                 {QStringLiteral("--listen"),
                  QStringLiteral("127.0.0.1:%1").arg(port),
                  QStringLiteral("--database"),
                  QStringLiteral("sqlite:") + data.filePath(QStringLiteral("bench.db")),
                  QStringLiteral("--data-dir"),
                  data.path(),
                  QStringLiteral("--mail-outbox"),
                  outbox});
    if (!server.waitForStarted())
        qFatal("the company server did not start");
    QNetworkAccessManager network;
    QElapsedTimer waiting;
    waiting.start();
    while (call(network, QStringLiteral("GET"), baseUrl + QStringLiteral("/settings")).status == 0
           && waiting.elapsed() < 20'000)
        QThread::msleep(50);

    const QString session = prepareCompany(baseUrl, outbox);
    std::printf("Client start to screens-ready (process start to the signal; the splash's 1.8 s "
                "floor is not counted)\n");
    std::printf("sign-in screen, nobody signed in:\n");
    const Figures signIn = runCase(baseUrl, QString(), runs);
    print("time to ready", signIn.readyMs, "ms");
    print("PSS after showing", signIn.pssMib, "MiB");
    std::printf("frame with the landing screen, administrator signed in:\n");
    const Figures frame = runCase(baseUrl, session, runs);
    print("time to ready", frame.readyMs, "ms");
    print("PSS after showing", frame.pssMib, "MiB");

    server.terminate();
    server.waitForFinished(5'000);
    return 0;
}
