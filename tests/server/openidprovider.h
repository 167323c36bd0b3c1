#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace tamrik::test {

// A small OpenID Connect provider on 127.0.0.1 standing in for Google: /authorize sends the
// browser straight back with a code (or with error=access_denied), /token trades a code for an
// access token once, /userinfo names the person.
class OpenIdProvider
{
public:
    static constexpr const char *kClientId = "tamrik-test-client";
    static constexpr const char *kClientSecret = "test-secret+/=value";

    OpenIdProvider();
    ~OpenIdProvider();
    OpenIdProvider(const OpenIdProvider &) = delete;
    OpenIdProvider &operator=(const OpenIdProvider &) = delete;

    QString url(const QString &path) const;
    // Who the next visitor of /authorize is, or that they press "Cancel".
    void setPerson(const QString &email, bool verified);
    void setCancel(bool cancel);
    // Token requests that carried a wrong client id or secret.
    int refusedTokenRequests() const;

private:
    struct Person
    {
        QString email;
        bool verified = true;
    };

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable QMutex m_mutex;
    Person m_next;
    bool m_cancel = false;
    int m_refused = 0;
    int m_issued = 0;
    QMap<QString, Person> m_codes;  // code → person, until used
    QMap<QString, Person> m_tokens; // access token → person
};

} // namespace tamrik::test
