/*
 * Tests the HTTP server beneath any client library. It uses RawConnection, a blocking loopback
 * socket that can send unfinished, oddly framed or oversized requests and read the raw answer. One
 * harness with a 120-second idle timeout and one company serve every test. The tests cover many
 * connections held open without finishing a request, two requests on one kept-alive connection, a
 * body framed both by length and by chunks, and a 60 MB restore body from someone without
 * permission.
 */
#include "tests/server/servertestmain.h"

#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// A raw TCP connection to the server, for what well-behaved HTTP clients never send.
class RawConnection
{
public:
    explicit RawConnection(int port)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            qFatal("could not connect to the test server");
    }
    ~RawConnection() { ::close(m_socket); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    void send(const QByteArray &bytes)
    {
        // MSG_NOSIGNAL makes a send on a connection the server has closed return an error instead
        // of raising SIGPIPE, which would end the test process. A short write counts as failure
        // and is not retried.
        if (::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) != bytes.size())
            qFatal("could not send to the test server");
    }
    // True while the server has neither answered nor closed the connection.
    bool heldOpen() const
    {
        char byte = 0;
        // Peeks without blocking. If no data has arrived, recv fails with EAGAIN and the answer is
        // true; any received byte (an answer) or 0 (closed) gives false, as does any other error.
        return ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }
    // One answer, its headers and the body its Content-Length gives.
    QByteArray readAnswer()
    {
        QByteArray answer;
        char buffer[4096];
        // Keeps reading until the headers and the body bytes named by Content-Length are in. It
        // also stops when recv returns 0 or an error, and returns whatever has arrived.
        for (ssize_t got; (got = ::recv(m_socket, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, got);
            const qsizetype headersEnd = answer.indexOf("\r\n\r\n");
            if (headersEnd < 0)
                continue;
            const qsizetype lengthAt = answer.indexOf("Content-Length: ") + 16;
            const qsizetype length
                = answer.mid(lengthAt, answer.indexOf('\r', lengthAt) - lengthAt).toLongLong();
            // For example, headers ending at offset 100 with Content-Length: 20 need 100 + 4 + 20
            // = 124 bytes before the loop stops.
            if (answer.size() >= headersEnd + 4 + length)
                break;
        }
        return answer;
    }

private:
    int m_socket;
};

} // namespace

// How the server holds up against connections that hold on without finishing a request, and
// requests framed in ways that could smuggle a second one past a proxy.
class TestServerConnections : public QObject
{
    Q_OBJECT

public:
    explicit TestServerConnections(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void heldConnectionsLeaveOthersServed_data();
    void heldConnectionsLeaveOthersServed();
    void keepAliveStillWorks();
    void bodyFramedTwoWaysRefused();
    void largeBodyRefusedBeforeItIsRead_data();
    void largeBodyRefusedBeforeItIsRead();

private:
    ServerHarness &h() { return *m_harness; }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
};

void TestServerConnections::initTestCase()
{
    // Held connections stay held for the whole test, however slow the machine.
    m_harness = std::make_unique<ServerHarness>(m_backend, [](server::ServerConfig &config) {
        config.idleTimeout = std::chrono::seconds(120);
    });
    // A single company is made for the whole class; tests that need extra people add them to it.
    m_admin = h().newCompany(QStringLiteral("connections"));
}

void TestServerConnections::heldConnectionsLeaveOthersServed_data()
{
    QTest::addColumn<QByteArray>("sent");
    // idle sends nothing. The other rows stop partway through the headers, or after 1 of the 100
    // promised body bytes, so the server is waiting for more on every held connection.
    QTest::newRow("idle") << QByteArray();
    QTest::newRow("half-sent headers") << QByteArray("GET /settings HTTP/1.1\r\nHost: x\r\n");
    QTest::newRow("half-sent body")
        << QByteArray("POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{");
}

// Eighty connections that never finish a request: a sign-in and a read from someone else are
// answered while every one of them is still held open.
void TestServerConnections::heldConnectionsLeaveOthersServed()
{
    QFETCH(QByteArray, sent);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 80; ++i) {
        held.push_back(std::make_unique<RawConnection>(h().port()));
        if (!sent.isEmpty())
            held.back()->send(sent);
    }

    // Both requests are made while all eighty held connections are still connected.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", m_admin.email}, {"password", m_admin.password}})
                 .status,
             200);
    QCOMPARE(h().get(QStringLiteral("/settings"), m_admin.accessToken).status, 200);
    // Checked after the other requests are answered, so none of the held connections was dropped
    // to serve them.
    for (const auto &connection : held)
        QVERIFY(connection->heldOpen());
}

void TestServerConnections::keepAliveStillWorks()
{
    RawConnection connection(h().port());
    // No Connection header is sent, so HTTP/1.1's default persistent connection applies; a second
    // 200 on the same socket shows it was reused.
    const QByteArray request = "GET /settings HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer "
                               + m_admin.accessToken.toUtf8() + "\r\n\r\n";
    connection.send(request);
    QVERIFY(connection.readAnswer().startsWith("HTTP/1.1 200 OK"));
    connection.send(request);
    QVERIFY(connection.readAnswer().startsWith("HTTP/1.1 200 OK"));
}

void TestServerConnections::bodyFramedTwoWaysRefused()
{
    const QByteArray customer
        = QJsonDocument(QJsonObject{{"name", "Smuggled Customer"}, {"phone", "0244123456"}})
              .toJson(QJsonDocument::Compact);
    const qint64 before = h().count(QStringLiteral("parties"));
    RawConnection connection(h().port());
    // Content-Length says 3 while the chunked body carries the whole customer, so either framing
    // alone would read a different body. The chunk size is written in hex, as chunked encoding
    // requires, and a zero-size last chunk follows.
    connection.send(
        "POST /parties HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + m_admin.accessToken.toUtf8()
        + "\r\nContent-Type: application/json\r\nContent-Length: 3\r\n"
          "Transfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(customer.size(), 16) + "\r\n" + customer + "\r\n0\r\n\r\n");
    const QByteArray answer = connection.readAnswer();
    QVERIFY2(answer.startsWith("HTTP/1.1 400"), answer.constData());
    // The connection must be closed, because after conflicting framing the server cannot tell
    // where a following request would begin.
    QVERIFY(answer.contains("\r\nConnection: close\r\n"));
    // An unchanged party count shows the smuggled customer was never created.
    QCOMPARE(h().count(QStringLiteral("parties")), before);
}

void TestServerConnections::largeBodyRefusedBeforeItIsRead_data()
{
    QTest::addColumn<bool>("signedInAsStaff");
    QTest::addColumn<QByteArray>("status");
    // With no token the answer is 401. A staff token gets 403, because staff may not restore.
    QTest::newRow("nobody signed in") << false << QByteArray("401");
    QTest::newRow("staff") << true << QByteArray("403");
}

// Sixty megabytes sent for a restore by someone who may not restore are refused, and the
// connection goes on serving.
void TestServerConnections::largeBodyRefusedBeforeItIsRead()
{
    QFETCH(bool, signedInAsStaff);
    QFETCH(QByteArray, status);
    const QByteArray authorization
        = signedInAsStaff
              ? "Authorization: Bearer "
                    + h().addPerson(m_admin, QStringLiteral("staff")).accessToken.toUtf8() + "\r\n"
              : QByteArray();
    RawConnection connection(h().port());
    // 60 * 1024 * 1024 = 62,914,560 filler bytes, plus 8 bytes of JSON around them.
    const QByteArray body = "{\"x\":\"" + QByteArray(60 * 1024 * 1024, 'a') + "\"}";
    connection.send("POST /backups/restore HTTP/1.1\r\nHost: x\r\n" + authorization
                    + "Content-Type: application/json\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    const QByteArray answer = connection.readAnswer();
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.constData());
    // This request carries no token, so getting 401 shows the same connection still takes and
    // answers requests after the refused body.
    connection.send("GET /settings HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(connection.readAnswer().startsWith("HTTP/1.1 401"));
}

TAMRIK_SERVER_TEST_MAIN(TestServerConnections)
#include "tst_server_connections.moc"
