/*
 * Sits in front of a live server on loopback and answers each request either by replaying it to
 * the server or by running a handler the test registered. forward and on only register routes on
 * the scripted server. pass does the actual relay to the port taken from the target URL.
 */
#include "tests/support/forwardinggateway.h"

#include <QUrl>

#include <httplib.h>

namespace tamrik::test {

ForwardingGateway::ForwardingGateway(const QString &target)
    : m_port(QUrl(target).port())
{}

void ForwardingGateway::forward(const QByteArray &method, const QByteArray &path)
{
    m_server.on(method, path, [this](const CapturedRequest &request) { return pass(request); });
}

void ForwardingGateway::on(const QByteArray &method,
                           const QByteArray &path,
                           ScriptedServer::Handler handler)
{
    m_server.on(method, path, std::move(handler));
}

CannedAnswer ForwardingGateway::pass(const CapturedRequest &request) const
{
    httplib::Client client("127.0.0.1", m_port);
    // The target arrives already encoded and is sent as received, without being encoded a second
    // time.
    client.set_url_encode(false);
    httplib::Headers headers;
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        // Host and Content-Length described the original request, so they are left for the new
        // request to set for itself.
        if (it.key() != "host" && it.key() != "content-length")
            headers.emplace(it.key().toStdString(), it.value().toStdString());
    }
    const std::string target = request.target.toStdString();
    // Only POST carries the body; every other method is replayed as a GET.
    httplib::Result result
        = request.method == "POST"
              ? client.Post(target, headers, request.body.toStdString(), "application/json")
              : client.Get(target, headers);
    // When the server cannot be reached, the gateway answers 502 with an empty object.
    if (!result)
        return CannedAnswer(502, "{}");
    return CannedAnswer(result->status, QByteArray::fromStdString(result->body));
}

} // namespace tamrik::test
