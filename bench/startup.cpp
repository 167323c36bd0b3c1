// How long the client takes from the start of its process to the screens-ready signal, and how
// much memory it then holds (proportional set size). Two cases: nobody signed in (the sign-in
// screen), and an administrator signed in (the frame with the landing screen) against a company
// server this program starts on a free loopback port. Each case runs in a fresh process several
// times; only figures are printed.
//
//   bench_startup [runs]

#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "core/clientservices.h"
#include "core/frame/appview.h"
#include "core/frame/screenssettle.h"
#include "core/session/sessionrecord.h"
#include "core/ui/noticestack.h"
#include "host/credentialstore.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/hostcommands.h"
#include "host/mainwindow.h"
#include "reports/reportroutes.h"
#include "signin/signinroutes.h"
#include "tests/support/liveserver.h"

using namespace tamrik;
using tamrik::test::LiveCompany;
using tamrik::test::LiveServer;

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
    QSettings settings(preferences.filePath(QStringLiteral("preferences.ini")),
                       QSettings::IniFormat);
    RouteTable routes;
    registerSignInRoutes(routes);
    registerReportRoutes(routes);
    ClientServices services({.baseUrl = baseUrl,
                             .commands =
                                 [&commands](const QString &command, const QJsonObject &arguments) {
                                     return commands.invoke(command, arguments);
                                 },
                             .settings = settings,
                             .logPath = preferences.filePath(QStringLiteral("logs/tamrik.log"))},
                            std::move(routes));
    MainWindow mainWindow;
    FrameHost frameHost;
    mainWindow.setCentralWidget(new AppView(services.context(), frameHost));
    new NoticeStack(services.notices(), &mainWindow);
    ScreensSettle settle(services.router(), services.cache());

    double readyMs = -1;
    QObject::connect(&settle, &ScreensSettle::settled, &app, [&] {
        readyMs = msSinceProcessStart();
        mainWindow.show();
        // Memory once the window has been drawn and the screen's reads have come in.
        QTimer::singleShot(1500, &app, [&] {
            std::printf("ready_ms=%.1f pss_kib=%lld view=%s\n",
                        readyMs,
                        pssKib(),
                        qPrintable(services.router().location().path()));
            std::fflush(stdout);
            app.quit();
        });
    });
    services.start(Location(QStringLiteral("/")));
    return app.exec();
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
    LiveServer server;
    LiveCompany company(server);
    const QString baseUrl = server.baseUrl();
    const QString session = toJsonText(company.admin().session);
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
    return 0;
}
