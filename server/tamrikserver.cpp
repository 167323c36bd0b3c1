/*
 * Assembles the whole server from a ServerConfig. TamrikServer fills in a default clock and
 * logger. Parts then builds the database, auth, audit, mail, backup and HTTP layers in member
 * order and registers the route groups on one router. bind opens the listener and, when no public
 * URL is configured, derives one from the scheme, host and bound port. start serves on a
 * background thread, run serves on the calling thread, and stop halts serving and joins that
 * thread.
 */
#include "server/tamrikserver.h"

#include "server/aggregators/aggregatorroutes.h"
#include "server/audit/auditlog.h"
#include "server/audit/auditroutes.h"
#include "server/auth/authroutes.h"
#include "server/auth/googleroutes.h"
#include "server/auth/googlesignin.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/backups/backuproutes.h"
#include "server/backups/backupstore.h"
#include "server/backups/nightlybackups.h"
#include "server/books/correctionsroutes.h"
#include "server/books/treasuryroutes.h"
#include "server/clienterrors/clienterrorroutes.h"
#include "server/days/dayroutes.h"
#include "server/expenses/expenseroutes.h"
#include "server/http/httpserver.h"
#include "server/mail/outboxmailer.h"
#include "server/mail/queuedmailsender.h"
#include "server/mail/smtpmailer.h"
#include "server/parties/partyroutes.h"
#include "server/payments/paymentroutes.h"
#include "server/purchases/purchaseroutes.h"
#include "server/purchases/receiptroutes.h"
#include "server/purchases/textsender.h"
#include "server/register/registerroutes.h"
#include "server/reports/reportroutes.h"
#include "server/servercontext.h"
#include "server/settings/settingsroutes.h"
#include "server/stock/stockroutes.h"
#include "server/store/database.h"
#include "server/updates/updateroutes.h"
#include "server/users/userroutes.h"

#include <QDateTime>

#include <cstdio>
#include <thread>

namespace tamrik::server {

namespace {

std::function<void(const QString &)> defaultLogger()
{
    // Each line is prefixed with the UTC time in ISO form with milliseconds and written straight
    // to stderr as UTF-8.
    return [](const QString &line) {
        const QByteArray text = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)
                                 + QLatin1Char(' ') + line + QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    };
}

// Mail through a mail server waits in the queue; the development folder is written at once.
std::unique_ptr<MailSender> makeMailer(const ServerConfig &config, Database &db)
{
    const Mailbox from = Mailbox::parse(config.mailFrom);
    // An SMTP URL takes precedence over the outbox folder. With neither set, an UnsentMailSender
    // is built with the logger.
    if (!config.smtp.url.isEmpty()) {
        // The SmtpMailer is shared into the delivery callback, so it lives as long as the queue
        // keeps that callback.
        auto smtp = std::make_shared<SmtpMailer>(config.smtp, from);
        return std::make_unique<QueuedMailSender>(
            db,
            *config.clock,
            from,
            [smtp](const QueuedMail &mail, const std::atomic<bool> &cancelled) {
                smtp->deliver(mail, cancelled);
            },
            config.logger);
    }
    if (!config.mailOutbox.isEmpty())
        return std::make_unique<OutboxMailer>(config.mailOutbox, from);
    return std::make_unique<UnsentMailSender>(config.logger);
}

// Text messages go to the outbox in development; no text gateway is built in.
std::unique_ptr<TextSender> makeTextSender(const ServerConfig &config)
{
    if (!config.mailOutbox.isEmpty())
        return std::make_unique<OutboxTextSender>(config.mailOutbox);
    return std::make_unique<UnavailableTextSender>();
}

} // namespace

struct TamrikServer::Parts
{
    explicit Parts(ServerConfig settings)
        : config(std::move(settings))
        , db(config.databaseUrl)
        , passwords(config.passwordCost)
        , audit(db, *config.clock)
        , sessions(db, *config.clock, audit)
        , throttle(db, *config.clock)
        , mail(makeMailer(config, db))
        , texts(makeTextSender(config))
        , google(config.google, *config.clock)
        , context{db,
                  *config.clock,
                  *mail,
                  passwords,
                  audit,
                  sessions,
                  throttle,
                  config.publicUrl,
                  config.updatesDir,
                  config.logger}
        , http(router, config.logger)
        , backups(db, *config.clock, config.dataDir)
        , nightly(backups, config.logger)
    {
        router.setLogger(config.logger);
        // The authenticator captures this, so Parts must stay at one address; it lives behind the
        // m_parts unique_ptr.
        router.setAuthenticator(
            [this](const QString &token) { return sessions.authenticate(token); });
        registerRegistrationRoutes(router, context);
        registerSignInRoutes(router, context);
        registerPasswordRoutes(router, context);
        registerGoogleRoutes(router, context, google);
        registerUserRoutes(router, context);
        registerSettingsRoutes(router, context);
        registerAuditRoutes(router, context);
        registerClientErrorRoutes(router, context);
        registerUpdateRoutes(router, context);
        registerPartyRoutes(router, context);
        registerTreasuryRoutes(router, context);
        registerPaymentRoutes(router, context);
        registerPurchaseRoutes(router, context);
        registerReceiptRoutes(router, context, *texts);
        registerStockRoutes(router, context);
        registerAggregatorRoutes(router, context);
        registerCorrectionsRoutes(router, context);
        registerExpenseRoutes(router, context);
        registerBackupRoutes(router, context, backups);
        registerDayRoutes(router, context);
        registerRegisterRoutes(router, context);
        registerReportRoutes(router, context);
    }

    // Declaration order is construction order. config precedes everything that reads it. mail and
    // texts precede context and the routes that dereference them. router precedes http, which
    // takes it, and backups precedes nightly. Reordering these fields would hand a not-yet-built
    // object to a constructor.
    ServerConfig config;
    Database db;
    PasswordHasher passwords;
    AuditLog audit;
    SessionStore sessions;
    SignInThrottle throttle;
    std::unique_ptr<MailSender> mail;
    std::unique_ptr<TextSender> texts;
    GoogleSignIn google;
    ServerContext context;
    Router router;
    HttpServer http;
    BackupStore backups;
    NightlyBackups nightly;
    std::thread serving;
};

TamrikServer::TamrikServer(ServerConfig config)
{
    // The missing clock and logger are filled in before Parts is built, because the Parts
    // constructor dereferences config.clock and passes config.logger on.
    if (!config.clock)
        config.clock = std::make_shared<SystemClock>();
    if (!config.logger)
        config.logger = defaultLogger();
    m_parts = std::make_unique<Parts>(std::move(config));
}

TamrikServer::~TamrikServer()
{
    stop();
}

int TamrikServer::bind()
{
    const ServerConfig &config = m_parts->config;
    const int port = m_parts->http.bind(
        config.listenHost, config.listenPort, config.tlsCert, config.tlsKey, config.idleTimeout);
    if (config.publicUrl.isEmpty()) {
        const QString scheme
            = config.tlsCert.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
        const QString host = config.listenHost.contains(QLatin1Char(':'))
                                 ? QStringLiteral("[%1]").arg(config.listenHost)
                                 : config.listenHost;
        m_parts->context.publicUrl = QStringLiteral("%1://%2:%3").arg(scheme, host).arg(port);
    }
    return port;
}

int TamrikServer::start()
{
    const int port = bind();
    // start returns only after waitUntilServing does, so callers do not race the thread's startup;
    // the thread is joined in stop.
    m_parts->serving = std::thread([this] { m_parts->http.serve(); });
    m_parts->http.waitUntilServing();
    return port;
}

void TamrikServer::run()
{
    // run blocks the calling thread in serve, so serving stays empty and stop has no thread to
    // join.
    bind();
    m_parts->config.logger(QStringLiteral("Serving on %1").arg(m_parts->context.publicUrl));
    m_parts->http.serve();
}

void TamrikServer::stop()
{
    m_parts->http.stop();
    // joinable is false when run was used, start was never called or stop already joined, so the
    // destructor's call to stop after an explicit stop joins nothing.
    if (m_parts->serving.joinable())
        m_parts->serving.join();
}

QString TamrikServer::publicUrl() const
{
    return m_parts->context.publicUrl;
}

Database &TamrikServer::database()
{
    return m_parts->db;
}

AuditLog &TamrikServer::auditLog()
{
    return m_parts->audit;
}

const Router &TamrikServer::router() const
{
    return m_parts->router;
}

ServerContext &TamrikServer::context()
{
    return m_parts->context;
}

void TamrikServer::sendDueMail()
{
    // Only a queued mailer has a queue to wake; the outbox and unsent senders are skipped.
    if (auto *queued = dynamic_cast<QueuedMailSender *>(m_parts->mail.get()))
        queued->wake();
}

} // namespace tamrik::server
