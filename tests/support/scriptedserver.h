#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace tamrik::test {

// A request as the server received it. Header names are lower case.
struct CapturedRequest
{
    QByteArray method;
    // Path and query string, as sent.
    QByteArray target;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct CannedAnswer
{
    CannedAnswer(int status = 200, QByteArray body = {}, int delayMs = 0)
        : status(status)
        , body(std::move(body))
        , delayMs(delayMs)
    {}

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // Waits this long before answering.
    int delayMs = 0;
    QMap<QByteArray, QByteArray> headers;
    // When set, the body is sent one byte every trickleMs (after the headers, chunked).
    int trickleMs = 0;
    // When set, the first holdAt bytes of the body are sent and the rest waits for
    // ScriptedServer::releaseHeld().
    qsizetype holdAt = -1;
    // Sends the body chunked, without a Content-Length.
    bool withoutLength = false;
};

// A real HTTP server on 127.0.0.1 and a free port, running on its own thread, answering what a
// test scripts. Requests to a path nobody scripted get 404 with an error body.
class ScriptedServer
{
public:
    using Handler = std::function<CannedAnswer(const CapturedRequest &)>;

    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    // http://127.0.0.1:<port>
    QString baseUrl() const;

    // `path` is matched without its query string. Handlers run on the server's threads.
    void on(const QByteArray &method, const QByteArray &path, Handler handler);
    void on(const QByteArray &method, const QByteArray &path, const CannedAnswer &answer);

    // Lets every held answer send the rest of its body.
    void releaseHeld();

    QList<CapturedRequest> requests() const;
    int count(const QByteArray &method, const QByteArray &path) const;
    void clearRequests();

private:
    void serve(const CapturedRequest &request, CannedAnswer &answer);
    void pause(int ms);
    // Until releaseHeld() or the server stops; false when it stopped.
    bool waitForRelease();

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    bool m_released = false;
    QMap<QByteArray, Handler> m_routes;
    QList<CapturedRequest> m_requests;
};

} // namespace tamrik::test
