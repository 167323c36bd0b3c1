#pragma once

#include <QString>

#include <functional>

namespace tamrik::server {

class AuditLog;
class Clock;
class Database;
class MailSender;
class PasswordHasher;
class SessionStore;
class SignInThrottle;

// The long-lived parts every business area works with; owned by TamrikServer.
struct ServerContext
{
    Database &db;
    const Clock &clock;
    MailSender &mail;
    const PasswordHasher &passwords;
    AuditLog &audit;
    SessionStore &sessions;
    SignInThrottle &throttle;
    QString publicUrl;
    QString updatesDir;
    std::function<void(const QString &)> log;
};

} // namespace tamrik::server
