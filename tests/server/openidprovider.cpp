/*
 * Serves three OpenID Connect endpoints with cpp-httplib on a loopback port, on a thread of its
 * own. /authorize ties a new code to the chosen person, /token swaps that code once for an access
 * token, and /userinfo answers for a token. The handlers run on the server thread while tests call
 * setPerson, setCancel and refusedTokenRequests, so every access to shared state holds m_mutex.
 * The port is bound in the constructor before the thread starts, so url works at once.
 */
#include "tests/server/openidprovider.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <httplib.h>

namespace tamrik::test {

namespace {

void answerJson(httplib::Response &response, const QJsonObject &object, int status = 200)
{
    response.status = status;
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}

QString param(const httplib::Request &request, const char *name)
{
    return QString::fromStdString(request.get_param_value(name));
}

} // namespace

OpenIdProvider::OpenIdProvider()
    : m_server(std::make_unique<httplib::Server>())
{
    m_server->Get(
        "/authorize", [this](const httplib::Request &request, httplib::Response &response) {
            QUrl back(param(request, "redirect_uri"));
            QUrlQuery query;
            QMutexLocker lock(&m_mutex);
            // A wrong client id or response type gets a bare 400 and no redirect.
            if (param(request, "client_id") != QLatin1String(kClientId)
                || param(request, "response_type") != QStringLiteral("code")) {
                response.status = 400;
                return;
            }
            if (m_cancel) {
                query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            } else {
                // Codes and tokens share one counter, so none repeats: the first code is code-1
                // and the token for it is access-2.
                const QString code = QStringLiteral("code-%1").arg(++m_issued);
                // The person is fixed when the code is issued, so a later setPerson does not
                // change who that code signs in.
                m_codes.insert(code, m_next);
                query.addQueryItem(QStringLiteral("code"), code);
            }
            // state goes back unchanged, with an error as well as with a code.
            query.addQueryItem(QStringLiteral("state"), param(request, "state"));
            back.setQuery(query);
            response.set_redirect(back.toEncoded().toStdString());
        });
    m_server->Post("/token", [this](const httplib::Request &request, httplib::Response &response) {
        QMutexLocker lock(&m_mutex);
        if (param(request, "client_id") != QLatin1String(kClientId)
            || param(request, "client_secret") != QLatin1String(kClientSecret)) {
            ++m_refused;
            answerJson(response, {{"error", "invalid_client"}}, 401);
            return;
        }
        const QString code = param(request, "code");
        if (param(request, "grant_type") != QStringLiteral("authorization_code")
            || !m_codes.contains(code)) {
            answerJson(response, {{"error", "invalid_grant"}}, 400);
            return;
        }
        const QString token = QStringLiteral("access-%1").arg(++m_issued);
        // take removes the code, so a second exchange of the same code gets invalid_grant.
        m_tokens.insert(token, m_codes.take(code));
        answerJson(response, {{"access_token", token}, {"token_type", "Bearer"}});
    });
    m_server->Get(
        "/userinfo", [this](const httplib::Request &request, httplib::Response &response) {
            QMutexLocker lock(&m_mutex);
            const QString bearer
                = QString::fromStdString(request.get_header_value("Authorization"));
            // mid(7) drops the seven characters of "Bearer "; the prefix itself is checked on the
            // next line.
            const auto person = m_tokens.constFind(bearer.mid(7));
            if (!bearer.startsWith(QStringLiteral("Bearer ")) || person == m_tokens.cend()) {
                answerJson(response, {{"error", "invalid_token"}}, 401);
                return;
            }
            // sub is built from the email, so the same address always gives the same subject.
            answerJson(response,
                       {{"sub", QStringLiteral("sub-") + person->email},
                        {"email", person->email},
                        {"email_verified", person->verified}});
        });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

OpenIdProvider::~OpenIdProvider()
{
    // stop makes listen_after_bind return, so the thread can be joined.
    m_server->stop();
    m_thread.join();
}

QString OpenIdProvider::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void OpenIdProvider::setPerson(const QString &email, bool verified)
{
    QMutexLocker lock(&m_mutex);
    m_next = {email, verified};
}

void OpenIdProvider::setCancel(bool cancel)
{
    QMutexLocker lock(&m_mutex);
    m_cancel = cancel;
}

int OpenIdProvider::refusedTokenRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_refused;
}

} // namespace tamrik::test
