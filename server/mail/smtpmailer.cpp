/*
 * Hands one queued message to an SMTP server through libcurl. The constructor initialises libcurl
 * once per process and builds the server URL with the sender's domain as its path. deliver()
 * formats the message, sets the envelope sender and recipient, the TLS policy with peer and host
 * checks, optional credentials, time-outs and a cancel callback, then uploads the bytes. Each curl
 * failure becomes a MailError whose kind tells the queue whether to retry or give up.
 */
#include "server/mail/smtpmailer.h"

#include <QDateTime>
#include <QTimeZone>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace tamrik::server {

namespace {

constexpr long kConnectTimeoutSeconds = 20;
// A whole message, so a server that trickles its answers cannot hold the queue for long.
constexpr long kTransferTimeoutSeconds = 120;

// The formatted bytes, plus how many of them have already been handed to curl.
struct Upload
{
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    // Copies the smaller of curl's buffer and what remains. For a 1000-byte message and a
    // 16384-byte buffer, the first call returns 1000 and the next returns 0, which ends the
    // upload.
    const auto length = std::min<qsizetype>(static_cast<qsizetype>(size * count),
                                            upload->data.size() - upload->offset);
    std::memcpy(buffer, upload->data.constData() + upload->offset, static_cast<size_t>(length));
    upload->offset += length;
    return static_cast<size_t>(length);
}

int abortWhenCancelled(void *cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which failure() maps to a
    // temporary error.
    return static_cast<const std::atomic<bool> *>(cancelled)->load() ? 1 : 0;
}

MailError failure(CURLcode code, long reply, const char *detail)
{
    using Kind = MailError::Kind;
    // detail is curl's error buffer, which stays empty when curl writes nothing; only text that is
    // present is added, in parentheses.
    const std::string said = detail[0] != '\0' ? std::string(" (") + detail + ")" : std::string();
    // A 5xx reply counts as permanent. Any other reply, including 0 when no reply came, counts as
    // temporary.
    const Kind byReply = reply >= 500 && reply < 600 ? Kind::Permanent : Kind::Temporary;
    switch (code) {
    // A refused sign-in follows the reply code, so 535 gives up and 454 retries.
    case CURLE_LOGIN_DENIED:
        return MailError("The mail server refused the sign-in; check the user name and password"
                             + said,
                         byReply);
    case CURLE_PEER_FAILED_VERIFICATION:
        return MailError("The mail server's certificate was not accepted" + said, Kind::Temporary);
    case CURLE_SSL_CACERT_BADFILE:
        return MailError("The trusted certificates file could not be read" + said, Kind::Permanent);
    case CURLE_USE_SSL_FAILED:
        return MailError("The mail server did not offer TLS (STARTTLS)" + said, Kind::Temporary);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return MailError("The mail server could not be reached" + said, Kind::Temporary);
    case CURLE_OPERATION_TIMEDOUT:
        return MailError("The mail server did not answer in time" + said, Kind::Temporary);
    case CURLE_ABORTED_BY_CALLBACK:
        return MailError("Sending stopped because the server is stopping", Kind::Temporary);
    default:
        break;
    }
    // Unlisted codes with a 5xx reply count as refused; anything else is retried with curl's own
    // text for the code.
    if (byReply == Kind::Permanent)
        return MailError("The mail server refused the message" + said, Kind::Permanent);
    return MailError(std::string("The message could not be handed to the mail server: ")
                         + curl_easy_strerror(code) + said,
                     Kind::Temporary);
}

// Deleters for unique_ptr, so the list and handle are freed on every exit from deliver(),
// including throws.
struct SlistFree
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

struct EasyCleanup
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

} // namespace

SmtpMailer::SmtpMailer(const SmtpSettings &settings, Mailbox from)
    : m_endpoint(SmtpEndpoint::from(settings))
    , m_from(std::move(from))
{
    static std::once_flag initialised;
    // Runs curl_global_init once per process, however many mailers are built or on which threads.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    QUrl url = m_endpoint.server;
    // libcurl takes the path of an SMTP URL as the name it sends in EHLO, here the sender's
    // domain.
    url.setPath(QLatin1Char('/') + m_from.domain());
    m_url = url.toEncoded();
}

void SmtpMailer::deliver(const QueuedMail &mail, const std::atomic<bool> &cancelled) const
{
    // The Date comes from queuedAtMs and the Message-ID is the stored one, so every retry sends
    // the same message text.
    Upload upload{formatMail(m_from,
                             mail.message,
                             QDateTime::fromMSecsSinceEpoch(mail.queuedAtMs, QTimeZone::utc()),
                             mail.messageId)};
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl)
        throw MailError("The mail library could not start", MailError::Kind::Temporary);
    // Checked again before it goes into RCPT TO; an unusable address throws a permanent MailError.
    const QByteArray recipient = '<' + usableAddress(mail.message.to).toUtf8() + '>';
    const std::unique_ptr<curl_slist, SlistFree> recipients(
        curl_slist_append(nullptr, recipient.constData()));
    const QByteArray sender = '<' + m_from.address.toUtf8() + '>';
    const QByteArray user = m_endpoint.user.toUtf8();
    const QByteArray password = m_endpoint.password.toUtf8();
    const QByteArray caFile = m_endpoint.caFile.toLocal8Bit();
    // upload, recipients and detail are used by curl during curl_easy_perform, so they live in
    // this scope until it returns.
    char detail[CURL_ERROR_SIZE] = {};

    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, m_url.constData());
    // Only smtp and smtps URLs may be used.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // StartTlsIfOffered uses TLS when the server offers STARTTLS and goes on in plain text
    // otherwise; every other setting requires TLS and fails with CURLE_USE_SSL_FAILED without it.
    curl_easy_setopt(handle,
                     CURLOPT_USE_SSL,
                     static_cast<long>(m_endpoint.tls == SmtpTls::StartTlsIfOffered
                                           ? CURLUSESSL_TRY
                                           : CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes curl check that the certificate's name matches the host.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    // Credentials are set only when a user name is given; the password may be empty.
    if (!user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
    // Stops curl from using signals for its time-outs, which it needs when it runs off the main
    // thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
    // curl calls the progress callback only while NOPROGRESS is 0, so this turns cancellation on.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(&cancelled));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK)
        return;
    long reply = 0;
    // The server's last reply code, left at 0 when no reply arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
    throw failure(result, reply, detail);
}

} // namespace tamrik::server
