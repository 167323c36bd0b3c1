#include "server/tamrikserver.h"

#include "server/aggregators/aggregatorroutes.h"
#include "server/audit/auditlog.h"
#include "server/audit/auditroutes.h"
#include "server/auth/authroutes.h"
#include "server/auth/googleroutes.h"
#include "server/auth/googlesignin.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/books/treasuryroutes.h"
#include "server/clienterrors/clienterrorroutes.h"
#include "server/http/httpserver.h"
#include "server/mail/outboxmailer.h"
#include "server/mail/smtpmailer.h"
#include "server/parties/partyroutes.h"
#include "server/purchases/purchaseroutes.h"
#include "server/purchases/receiptroutes.h"
#include "server/purchases/textsender.h"
#include "server/servercontext.h"
#include "server/settings/settingsroutes.h"
#include "server/stock/stockroutes.h"
#include "server/store/database.h"
#include "server/updates/updateroutes.h"
#include "server/users/userroutes.h"

#include <QDateTime>

#include <cstdio>
#include <thread>

namespace tamrik {

namespace {

std::function<void(const QString &)> defaultLogger()
{
    return [](const QString &line) {
        const QByteArray text = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)
                                 + QLatin1Char(' ') + line + QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    };
}

std::unique_ptr<MailSender> makeMailer(const ServerConfig &config)
{
    const QString from = QStringLiteral("TAMRIK <no-reply@tamrik.local>");
    if (!config.smtpUrl.isEmpty())
        return std::make_unique<SmtpMailer>(config.smtpUrl, from);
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
        , mail(makeMailer(config))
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
    {
        router.setLogger(config.logger);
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
        registerPurchaseRoutes(router, context);
        registerReceiptRoutes(router, context, *texts);
        registerStockRoutes(router, context);
        registerAggregatorRoutes(router, context);
    }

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
    std::thread serving;
};

TamrikServer::TamrikServer(ServerConfig config)
{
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
    const int port
        = m_parts->http.bind(config.listenHost, config.listenPort, config.tlsCert, config.tlsKey);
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
    m_parts->serving = std::thread([this] { m_parts->http.serve(); });
    m_parts->http.waitUntilServing();
    return port;
}

void TamrikServer::run()
{
    bind();
    m_parts->config.logger(QStringLiteral("Serving on %1").arg(m_parts->context.publicUrl));
    m_parts->http.serve();
}

void TamrikServer::stop()
{
    m_parts->http.stop();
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

} // namespace tamrik
