/*
 * Entry point of the server. It merges options from an optional config file under the command line
 * and turns them into a ServerConfig, reading secrets from files. It then either checks the audit
 * log's hash chain or runs the server until SIGINT or SIGTERM. Exit code 2 means bad options or an
 * unreadable secret file, 1 a broken audit chain or any exception, and 0 success. The signal
 * handler reaches the running server through a file-level pointer that is set only around run().
 */
#include "server/audit/auditlog.h"
#include "server/clock.h"
#include "server/configfile.h"
#include "server/demo/democompany.h"
#include "server/store/database.h"
#include "server/store/storeerror.h"
#include "server/tamrikserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <optional>
#include <variant>

namespace {

// Null outside the run() window, so a signal arriving before start-up or after shutdown stops
// nothing.
tamrik::server::TamrikServer *s_running = nullptr;

// Installed for SIGINT and SIGTERM just before run(); it only asks the server to stop and returns.
void stopOnSignal(int)
{
    if (s_running)
        s_running->stop();
}

// Writes UTF-8 with a trailing newline straight to stderr through fwrite, not through Qt's message
// handlers.
void say(const QString &text)
{
    const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// A secret kept in a file, so it never shows in the command line of the running process.
std::optional<QString> readSecretFile(const QString &path)
{
    QFile file(path);
    // nullopt only when the file cannot be opened, so the caller can name which secret is
    // unreadable; an empty file reads as an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // trimmed drops the trailing newline that editors and echo leave, which would otherwise become
    // part of the secret.
    return QString::fromUtf8(file.readAll()).trimmed();
}

// Works on the database alone, with no server built; verify yields the first broken entry if there
// is one, which is printed and gives exit code 1.
int verifyAudit(const QString &databaseUrl)
{
    tamrik::server::Database db(databaseUrl);
    tamrik::server::SystemClock clock;
    tamrik::server::AuditLog audit(db, clock);
    if (const auto broken = audit.verify()) {
        say(tamrik::server::describeBreak(*broken));
        return 1;
    }
    say(QStringLiteral("The activity log is intact."));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before app.arguments() and the parser are used.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamrik-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "TAMRIK company server. Command: serve (the default) or verify-audit, which checks the "
        "activity log's hash chain and reports the first broken entry."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("serve or verify-audit"));
    const QCommandLineOption configFile(
        QStringLiteral("config"),
        QStringLiteral("Read options from this file, one \"name = value\" a line; the command "
                       "line wins over it."),
        QStringLiteral("FILE"));
    // The default listens on loopback only, so other machines need an explicit --listen.
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address and port."),
                                    QStringLiteral("HOST:PORT"),
                                    QStringLiteral("127.0.0.1:8787"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("sqlite:PATH or postgresql://…"),
                                      QStringLiteral("URL"));
    // A relative folder, as in the default, resolves against the working directory; it also holds
    // the default SQLite file.
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for the server's files."),
                                     QStringLiteral("DIR"),
                                     QStringLiteral("tamrik-data"));
    const QCommandLineOption publicUrl(QStringLiteral("public-url"),
                                       QStringLiteral("Origin used in mailed links."),
                                       QStringLiteral("URL"));
    const QCommandLineOption tlsCert(QStringLiteral("tls-cert"),
                                     QStringLiteral("TLS certificate (PEM)."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"),
                                    QStringLiteral("TLS private key (PEM)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption mailOutbox(QStringLiteral("mail-outbox"),
                                        QStringLiteral("Write e-mails as .eml files here."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption smtp(
        QStringLiteral("smtp"),
        QStringLiteral("Send e-mails through this mail server: smtp://HOST:587 (STARTTLS) or "
                       "smtps://HOST:465, with USER@ before the host if you like. Without TLS "
                       "only to a loopback address."),
        QStringLiteral("URL"));
    const QCommandLineOption smtpUser(QStringLiteral("smtp-user"),
                                      QStringLiteral("The mail server's sign-in name."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption smtpPasswordFile(
        QStringLiteral("smtp-password-file"),
        QStringLiteral("A file holding the mail server's password."),
        QStringLiteral("FILE"));
    const QCommandLineOption smtpCaFile(
        QStringLiteral("smtp-ca-file"),
        QStringLiteral("Certificates (PEM) to trust for the mail server instead of the "
                       "system's."),
        QStringLiteral("FILE"));
    const QCommandLineOption mailFrom(
        QStringLiteral("mail-from"),
        QStringLiteral("Sender of the server's e-mails, as NAME <ADDRESS> or ADDRESS."),
        QStringLiteral("SENDER"),
        QStringLiteral("TAMRIK <no-reply@tamrik.local>"));
    const QCommandLineOption updatesDir(QStringLiteral("updates-dir"),
                                        QStringLiteral("Folder with latest.json and the packages."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption googleAuthorization(
        QStringLiteral("google-authorization-url"),
        QStringLiteral("Google sign-in: the provider's authorization endpoint."),
        QStringLiteral("URL"));
    const QCommandLineOption googleToken(QStringLiteral("google-token-url"),
                                         QStringLiteral("Google sign-in: the token endpoint."),
                                         QStringLiteral("URL"));
    const QCommandLineOption googleUserinfo(
        QStringLiteral("google-userinfo-url"),
        QStringLiteral("Google sign-in: the userinfo endpoint."),
        QStringLiteral("URL"));
    const QCommandLineOption googleClientId(QStringLiteral("google-client-id"),
                                            QStringLiteral("Google sign-in: the client id."),
                                            QStringLiteral("ID"));
    const QCommandLineOption googleSecretFile(
        QStringLiteral("google-client-secret-file"),
        QStringLiteral("Google sign-in: a file holding the client secret."),
        QStringLiteral("FILE"));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Before serving, create a demo company with a week of trade and print "
                       "the sign-in names and passwords made for it."));
    parser.addOptions({configFile,
                       listen,
                       database,
                       dataDir,
                       publicUrl,
                       tlsCert,
                       tlsKey,
                       mailOutbox,
                       smtp,
                       smtpUser,
                       smtpPasswordFile,
                       smtpCaFile,
                       mailFrom,
                       updatesDir,
                       googleAuthorization,
                       googleToken,
                       googleUserinfo,
                       googleClientId,
                       googleSecretFile,
                       demo});
    // Either the argument list with the config file's options merged in, or an error text; merging
    // happens first so the file's values go through the same parsing as the command line.
    const std::variant<QStringList, QString> arguments
        = tamrik::server::withConfigFile(app.arguments());
    if (const auto *error = std::get_if<QString>(&arguments)) {
        say(*error);
        return 2;
    }
    // process ends the program itself on --help, --version or an unknown option.
    parser.process(std::get<QStringList>(arguments));

    tamrik::server::ServerConfig config;
    config.dataDir = parser.value(dataDir);
    // mkpath's result is not checked, so a folder that cannot be made shows up later, when files
    // inside it are opened.
    QDir().mkpath(config.dataDir);
    // Without --database, for example with the default data folder, this gives
    // sqlite:tamrik-data/tamrik.sqlite.
    config.databaseUrl = parser.isSet(database)
                             ? parser.value(database)
                             : QStringLiteral("sqlite:")
                                   + QDir(config.dataDir).filePath(QStringLiteral("tamrik.sqlite"));
    const QString listenText = parser.value(listen);
    // Splitting at the last colon keeps IPv6 addresses whole: "[::1]:8787" gives port 8787 and,
    // once the brackets are removed, host "::1".
    const int colon = listenText.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    config.listenPort = listenText.mid(colon + 1).toInt(&portOk);
    config.listenHost = listenText.left(colon).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // A bare "8787" parses as a port but is still refused here, because it has no colon.
    if (colon < 0 || !portOk) {
        say(QStringLiteral("--listen must be HOST:PORT, for example 127.0.0.1:8787"));
        return 2;
    }
    config.publicUrl = parser.value(publicUrl);
    config.tlsCert = parser.value(tlsCert);
    config.tlsKey = parser.value(tlsKey);
    config.mailOutbox = parser.value(mailOutbox);
    config.smtp.url = parser.value(smtp);
    config.smtp.user = parser.value(smtpUser);
    config.smtp.caFile = parser.value(smtpCaFile);
    config.mailFrom = parser.value(mailFrom);
    config.updatesDir = parser.value(updatesDir);
    config.google.authorizationUrl = parser.value(googleAuthorization);
    config.google.tokenUrl = parser.value(googleToken);
    config.google.userinfoUrl = parser.value(googleUserinfo);
    config.google.clientId = parser.value(googleClientId);
    // A secret file is read only when its option is given; an unreadable one stops start-up
    // instead of running without the secret.
    if (parser.isSet(googleSecretFile)) {
        const std::optional<QString> secret = readSecretFile(parser.value(googleSecretFile));
        if (!secret) {
            say(QStringLiteral("The Google client secret file cannot be read."));
            return 2;
        }
        config.google.clientSecret = *secret;
    }
    if (parser.isSet(smtpPasswordFile)) {
        const std::optional<QString> password = readSecretFile(parser.value(smtpPasswordFile));
        if (!password) {
            say(QStringLiteral("The SMTP password file cannot be read."));
            return 2;
        }
        config.smtp.password = *password;
    }

    // Opening the database, building the server or running it may throw; the message is printed
    // and the exit code is 1.
    try {
        const QStringList commands = parser.positionalArguments();
        // verify-audit returns before the server is built, so --demo and the other serving options
        // have no effect on this path.
        if (commands.value(0) == QStringLiteral("verify-audit"))
            return verifyAudit(config.databaseUrl);
        // With no command at all the server is run.
        if (!commands.isEmpty() && commands.value(0) != QStringLiteral("serve")) {
            say(QStringLiteral("Unknown command %1; use serve or verify-audit.")
                    .arg(commands.value(0)));
            return 2;
        }
        tamrik::server::TamrikServer server(config);
        // The demo company is seeded through the server's own router and context before run();
        // stdout is flushed so the printed sign-ins appear before serving begins.
        if (parser.isSet(demo)) {
            const QByteArray text
                = tamrik::server::describeDemoCompany(
                      tamrik::server::seedDemoCompany(server.router(), server.context()))
                      .toUtf8();
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
            std::fflush(stdout);
        }
        // Set before the handlers are installed, so the first signal already finds the server, and
        // cleared after run() returns, before the server is destroyed at the end of the block.
        s_running = &server;
        std::signal(SIGINT, stopOnSignal);
        std::signal(SIGTERM, stopOnSignal);
        server.run();
        s_running = nullptr;
    } catch (const std::exception &error) {
        say(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
