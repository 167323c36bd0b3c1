/*
 * Puts cpp-httplib in front of the Router. bind builds a plain or TLS server, sets its limits and
 * the ConnectionThreads task queue, and registers one handler for every path and method. Each
 * request is copied into an ApiRequest and dispatched. It gets its body only when the router
 * admits it through a callback. The answer is copied back and one log line is written. serve,
 * waitUntilServing and stop then drive the bound server, so bind comes first.
 */
#include "server/http/httpserver.h"

#include "server/http/connectionthreads.h"
#include "server/http/httperror.h"

#include <QElapsedTimer>
#include <QHostAddress>

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tamrik::server {

namespace {

ApiRequest toApiRequest(const httplib::Request &request)
{
    ApiRequest api;
    api.method = QString::fromStdString(request.method);
    api.path = QString::fromStdString(request.path);
    for (const auto &[name, value] : request.params)
        api.query.insert(QString::fromStdString(name), QString::fromStdString(value));
    for (const auto &[name, value] : request.headers)
        api.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    api.remoteAddress = QString::fromStdString(request.remote_addr);
    return api;
}

void writeResponse(const ApiResponse &api, httplib::Response &response)
{
    response.status = api.status;
    if (!api.location.isEmpty())
        response.set_header("Location", api.location.toStdString());
    // A 204 carries no body, so no content is set for it.
    if (api.status != 204)
        response.set_content(api.body.toStdString(), api.contentType.toStdString());
}

uint64_t declaredLength(const httplib::Request &request)
{
    // A request without this header reads as 0, so the header alone never trips the length check.
    return request.get_header_value<uint64_t>("Content-Length");
}

// Keeps no more of a body than the limit. What lies beyond it is read and dropped, so the
// client, which sends the whole body before it listens, hears the refusal.
bool readBody(const httplib::Request &request,
              const httplib::ContentReader &content,
              QByteArray &body,
              qint64 limit)
{
    bool withinLimit = true;
    const bool complete = content([&](const char *data, size_t length) {
        // Once one chunk would pass the limit, withinLimit stays false and every later chunk is
        // dropped as well. For example, a limit of 10 with chunks of 8 and 4 keeps only the first
        // 8 bytes.
        withinLimit = withinLimit && body.size() + qint64(length) <= limit;
        if (withinLimit)
            body.append(data, qsizetype(length));
        return true;
    });
    // A declared Content-Length over the limit is refused even when fewer bytes actually arrived.
    if (!withinLimit || declaredLength(request) > uint64_t(limit))
        throw HttpError::tooLarge();
    // false means the reader stopped before the body ended; the router's callback turns that into
    // a 400.
    return complete;
}

// Reads a refused request's body and keeps none of it, so the connection stays in step for the
// next request.
void skipBody(const httplib::ContentReader &content)
{
    content([](const char *, size_t) { return true; });
}

} // namespace

HttpServer::HttpServer(const Router &router, Logger logger)
    : m_router(router)
    , m_logger(std::move(logger))
{}

HttpServer::~HttpServer() = default;

bool HttpServer::isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    // An unparsable host gives a null address and counts as not loopback, so any host name other
    // than localhost needs TLS.
    return !address.isNull() && address.isLoopback();
}

int HttpServer::bind(const QString &host,
                     int port,
                     const QString &certFile,
                     const QString &keyFile,
                     std::chrono::seconds idleTimeout)
{
    if (certFile.isEmpty() != keyFile.isEmpty())
        throw std::runtime_error("Give both --tls-cert and --tls-key, or neither.");
    if (certFile.isEmpty()) {
        if (!isLoopbackHost(host))
            throw std::runtime_error(
                "Plain HTTP is only allowed on a loopback address; give --tls-cert and --tls-key.");
        m_server = std::make_unique<httplib::Server>();
    } else {
        auto tls = std::make_unique<httplib::SSLServer>(certFile.toLocal8Bit().constData(),
                                                        keyFile.toLocal8Bit().constData());
        if (!tls->is_valid())
            throw std::runtime_error("The TLS certificate or key could not be loaded.");
        m_server = std::move(tls);
    }
    // httplib's own cap is the largest limit any route admits; readBody applies each route's own
    // limit.
    m_server->set_payload_max_length(static_cast<size_t>(Router::kLargestBodyLimit));
    m_server->set_keep_alive_max_count(1000);
    m_server->set_tcp_nodelay(true);
    m_server->new_task_queue = [] {
        return new ConnectionThreads;
    };
    m_server->set_keep_alive_timeout(idleTimeout.count());
    m_server->set_read_timeout(idleTimeout);

    // content is null for requests without a body. Who is calling is checked before the body
    // is read, so an outsider cannot make the server take in a large one.
    const auto serve = [this](const httplib::Request &request,
                              httplib::Response &response,
                              const httplib::ContentReader *content) {
        QElapsedTimer timer;
        timer.start();
        ApiRequest api = toApiRequest(request);
        // With no content reader there is nothing to read or skip, so the body counts as already
        // read.
        bool bodyRead = content == nullptr;
        // A body framed two ways is read differently by different servers on its way here:
        // refuse it, and tell whatever sits in between to drop the connection, so no request
        // can be smuggled behind it.
        const bool framedTwice
            = request.has_header("Content-Length") && request.has_header("Transfer-Encoding");
        const ApiResponse answer
            = framedTwice
                  ? ApiResponse::json(HttpError::badRequest().body(), 400)
                  : m_router.dispatch(api, [&](ApiRequest &admitted, qint64 limit) {
                        bodyRead = true;
                        if (content && !readBody(request, *content, admitted.rawBody, limit))
                            throw HttpError::badRequest();
                    });
        // The body of a refused request, including one framed twice, is drained here so that the
        // connection's next request starts in the right place.
        if (!bodyRead)
            skipBody(*content);
        if (framedTwice)
            response.set_header("Connection", "close");
        writeResponse(answer, response);
        // The path only: query strings may carry one-time tokens.
        if (m_logger)
            m_logger(QStringLiteral("%1 %2 %3 %4ms")
                         .arg(api.method, api.path)
                         .arg(answer.status)
                         .arg(timer.elapsed()));
    };
    const auto withoutBody = [serve](const httplib::Request &request, httplib::Response &response) {
        serve(request, response, nullptr);
    };
    const auto withBody = [serve](const httplib::Request &request,
                                  httplib::Response &response,
                                  const httplib::ContentReader &content) {
        serve(request, response, &content);
    };
    // One catch-all pattern per method hands every path to the router, which does its own
    // matching. GET gets no content reader.
    const std::string everything = ".*";
    m_server->Get(everything, withoutBody);
    m_server->Post(everything, withBody);
    m_server->Put(everything, withBody);
    m_server->Delete(everything, withBody);
    m_server->Patch(everything, withBody);
    m_server->set_error_handler([](const httplib::Request &, httplib::Response &response) {
        // An answer that already has a body, such as one from the router, is left as it is. Only
        // httplib's own bare errors get an error body here.
        if (!response.body.empty())
            return;
        // The status is kept and only the body is chosen: 413, 404 and 5xx get their own messages,
        // and any other status gets the bad-request one.
        const HttpError error = response.status == 413   ? HttpError::tooLarge()
                                : response.status == 404 ? HttpError::notFound()
                                : response.status >= 500 ? HttpError::internal()
                                                         : HttpError::badRequest();
        writeResponse(ApiResponse::json(error.body(), response.status), response);
    });

    const std::string address = host.toStdString();
    if (port == 0) {
        // bind_to_any_port gives the chosen port, or a value of 0 or less when it fails.
        const int bound = m_server->bind_to_any_port(address);
        if (bound <= 0)
            throw std::runtime_error("Could not listen on that address.");
        return bound;
    }
    if (!m_server->bind_to_port(address, port))
        throw std::runtime_error("Could not listen on that address and port.");
    return port;
}

void HttpServer::serve()
{
    m_server->listen_after_bind();
}

void HttpServer::waitUntilServing() const
{
    // Polls every millisecond and does not return if listening never starts.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpServer::stop()
{
    // stop before bind finds no server and does nothing.
    if (m_server)
        m_server->stop();
}

} // namespace tamrik::server
