/*
 * Runs a cpp-httplib server on its own thread and routes every method and path to one handler. The
 * handler records the request, looks up the scripted answer and writes it out whole, slowly, in
 * part or chunked. A mutex guards the routes, the recorded requests and both flags. One condition
 * variable wakes paused or holding workers on releaseHeld() and on destruction.
 */
#include "tests/support/scriptedserver.h"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>

namespace tamrik::test {

namespace {

// Each delayed, trickling or held answer occupies a worker thread, so the pool lets many of them
// run at once.
constexpr std::size_t kWorkerThreads = 48;

QByteArray routeKey(const QByteArray &method, const QByteArray &path)
{
    // Upper-casing lets on("post", ...) and a received POST share one key.
    return method.toUpper() + ' ' + path;
}

QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ScriptedServer::ScriptedServer()
    : m_server(std::make_unique<httplib::Server>())
{
    m_server->new_task_queue = [] {
        return new httplib::ThreadPool(kWorkerThreads);
    };
    // Runs on a worker thread for each request. It copies the request into Qt types with
    // lower-case header names, gets the answer, waits out its delay, then chooses how to send the
    // body.
    const auto handle = [this](const httplib::Request &req, httplib::Response &res) {
        CapturedRequest request;
        request.method = bytes(req.method);
        request.target = bytes(req.target);
        request.path = bytes(req.path);
        request.body = bytes(req.body);
        for (const auto &[name, value] : req.headers)
            request.headers.insert(bytes(name).toLower(), bytes(value));

        CannedAnswer answer;
        serve(request, answer);
        pause(answer.delayMs);
        res.status = answer.status;
        for (auto it = answer.headers.cbegin(); it != answer.headers.cend(); ++it)
            res.set_header(it.key().toStdString(), it.value().toStdString());
        if (answer.holdAt >= 0 || answer.withoutLength) {
            auto body = std::make_shared<std::string>(answer.body.toStdString());
            // With only withoutLength set, the hold point is the body's end, so nothing waits.
            const std::size_t holdAt
                = answer.holdAt < 0 ? body->size() : static_cast<std::size_t>(answer.holdAt);
            const bool chunked = answer.withoutLength;
            // For body "abcdef" with holdAt 3, the first call writes "abc". The call at offset 3
            // blocks until release, then writes "def", and at offset 6 a chunked stream is closed.
            // Returning false when the server stopped aborts the response.
            const auto provide
                = [this, body, holdAt, chunked](size_t offset, httplib::DataSink &sink) {
                      if (offset >= body->size()) {
                          if (chunked)
                              sink.done();
                          return true;
                      }
                      if (offset < holdAt)
                          return sink.write(body->data() + offset, holdAt - offset);
                      if (!waitForRelease())
                          return false;
                      return sink.write(body->data() + offset, body->size() - offset);
                  };
            if (chunked)
                res.set_chunked_content_provider(answer.contentType.toStdString(), provide);
            else
                res.set_content_provider(body->size(),
                                         answer.contentType.toStdString(),
                                         [provide](size_t offset, size_t, httplib::DataSink &sink) {
                                             return provide(offset, sink);
                                         });
        } else if (answer.trickleMs > 0) {
            const std::string body = answer.body.toStdString();
            const int trickleMs = answer.trickleMs;
            // Sends one byte per call after a pause of trickleMs, so five bytes at 100 ms take
            // about half a second.
            res.set_chunked_content_provider(
                answer.contentType.toStdString(),
                [this, body, trickleMs](size_t offset, httplib::DataSink &sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    pause(trickleMs);
                    return sink.write(body.data() + offset, 1);
                });
        } else if (!answer.body.isEmpty()) {
            res.set_content(answer.body.toStdString(), answer.contentType.toStdString());
        }
    };
    const char *everything = R"(/.*)";
    m_server->Get(everything, handle);
    m_server->Post(everything, handle);
    m_server->Put(everything, handle);
    m_server->Delete(everything, handle);
    m_server->Patch(everything, handle);

    // Listens on loopback only, on a free port the system picks; listening then runs on m_thread.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so the destructor must not race its start.
    while (!m_server->is_running())
        std::this_thread::yield();
}

ScriptedServer::~ScriptedServer()
{
    {
        // Waking paused and held workers first ends their responses instead of leaving them
        // waiting for a delay or a release.
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_server->stop();
    m_thread.join();
}

QString ScriptedServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void ScriptedServer::on(const QByteArray &method, const QByteArray &path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void ScriptedServer::on(const QByteArray &method,
                        const QByteArray &path,
                        const CannedAnswer &answer)
{
    on(method, path, [answer](const CapturedRequest &) { return answer; });
}

void ScriptedServer::releaseHeld()
{
    {
        std::lock_guard lock(m_mutex);
        // Never reset, so answers held after this call also send their whole body without waiting.
        m_released = true;
    }
    m_stopping.notify_all();
}

bool ScriptedServer::waitForRelease()
{
    std::unique_lock lock(m_mutex);
    // The predicate also passes at once if the release or the stop came before this wait.
    m_stopping.wait(lock, [this] { return m_released || m_stopped; });
    return !m_stopped;
}

QList<CapturedRequest> ScriptedServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int ScriptedServer::count(const QByteArray &method, const QByteArray &path) const
{
    std::lock_guard lock(m_mutex);
    int found = 0;
    for (const CapturedRequest &request : m_requests) {
        if (request.method == method && request.path == path)
            ++found;
    }
    return found;
}

void ScriptedServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void ScriptedServer::serve(const CapturedRequest &request, CannedAnswer &answer)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        // The handler is copied out and run after the lock is released. So it may call requests(),
        // count() or on() without deadlocking on the non-recursive mutex.
        handler = m_routes.value(routeKey(request.method, request.path));
    }
    if (handler) {
        answer = handler(request);
        return;
    }
    answer.status = 404;
    answer.body = R"({"code":"not_found","message":"Nothing is scripted here"})";
}

void ScriptedServer::pause(int ms)
{
    // Ends early once the server stops; zero or negative delays skip the lock entirely.
    if (ms <= 0)
        return;
    std::unique_lock lock(m_mutex);
    m_stopping.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopped; });
}

} // namespace tamrik::test
