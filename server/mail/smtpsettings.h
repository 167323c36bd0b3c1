#pragma once

#include <QString>
#include <QUrl>

namespace tamrik::server {

// How to reach the mail server, as the operator gives it.
struct SmtpSettings
{
    QString url;      // smtp://[USER@]HOST[:PORT] (STARTTLS) or smtps://[USER@]HOST[:PORT]
    QString user;     // when it is not in the URL
    QString password; // read from a file, never from the command line
    QString caFile;   // certificates (PEM) to trust instead of the system's
};

enum class SmtpTls {
    Implicit,          // smtps://: TLS from the first byte
    StartTlsRequired,  // smtp:// to any other host: no TLS, no mail
    StartTlsIfOffered, // smtp:// to a loopback address, such as a local relay
};

// The settings checked: one server, a user name at most once, and TLS for any host that is not
// this machine.
struct SmtpEndpoint
{
    QUrl server; // scheme, host and port only
    QString user;
    QString password;
    QString caFile;
    SmtpTls tls = SmtpTls::StartTlsRequired;

    // Throws std::invalid_argument with a message for the operator.
    static SmtpEndpoint from(const SmtpSettings &settings);
};

} // namespace tamrik::server
