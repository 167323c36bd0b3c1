/*
 * Builds the refusals that handlers throw. Each HttpError factory fixes a status and a stable code
 * string, with a default sentence where the caller gives none. FieldErrors collects messages per
 * field, so a handler can gather every failure and throw one 422. body() turns an error into the
 * JSON the server sends.
 */
#include "server/http/httperror.h"

namespace tamrik::server {

void FieldErrors::add(const QString &field, const QString &message)
{
    // A later message for a field that is already present is dropped, so the first failed rule for
    // that field is the one reported.
    if (!m_fields.contains(field))
        m_fields.insert(field, message);
}

void FieldErrors::throwIfAny() const
{
    // An empty collection throws nothing, so a handler may call this after its checks without
    // testing first.
    if (!m_fields.isEmpty())
        throw HttpError::invalid(m_fields);
}

HttpError::HttpError(int status, QString code, QString message, QMap<QString, QString> fields)
    : m_status(status)
    , m_code(std::move(code))
    , m_message(std::move(message))
    , m_fields(std::move(fields))
{}

HttpError HttpError::badRequest()
{
    return HttpError(400,
                     QStringLiteral("bad_request"),
                     QStringLiteral("The request could not be read. Try again."));
}

HttpError HttpError::unauthorized(const QString &message)
{
    return HttpError(401,
                     QStringLiteral("unauthorized"),
                     message.isEmpty() ? QStringLiteral("Your sign-in has ended. Sign in again.")
                                       : message);
}

HttpError HttpError::forbidden()
{
    return HttpError(
        403, QStringLiteral("forbidden"), QStringLiteral("Your role does not allow this."));
}

HttpError HttpError::notFound(const QString &message)
{
    return HttpError(404,
                     QStringLiteral("not_found"),
                     message.isEmpty() ? QStringLiteral("That record was not found.") : message);
}

HttpError HttpError::conflict(const QString &message, QMap<QString, QString> fields)
{
    return HttpError(409, QStringLiteral("conflict"), message, std::move(fields));
}

HttpError HttpError::tooLarge()
{
    return HttpError(
        413, QStringLiteral("too_large"), QStringLiteral("That is too much to send at once."));
}

HttpError HttpError::invalid(QMap<QString, QString> fields, const QString &message)
{
    return HttpError(422,
                     QStringLiteral("invalid"),
                     message.isEmpty() ? QStringLiteral("Check the highlighted fields.") : message,
                     std::move(fields));
}

HttpError HttpError::invalidField(const QString &field, const QString &message)
{
    // The field's message doubles as the top-level message, so a single-field refusal reads the
    // same in both places.
    return invalid({{field, message}}, message);
}

HttpError HttpError::tooManyAttempts(const QString &message)
{
    return HttpError(429,
                     QStringLiteral("too_many_attempts"),
                     message.isEmpty() ? QStringLiteral(
                         "Too many failed sign-in attempts. Wait 15 minutes, then try again.")
                                       : message);
}

HttpError HttpError::internal()
{
    return HttpError(500,
                     QStringLiteral("internal"),
                     QStringLiteral("Something went wrong on the server. Try again in a moment."));
}

QJsonObject HttpError::body() const
{
    QJsonObject body{{QStringLiteral("code"), m_code}, {QStringLiteral("message"), m_message}};
    // The fields key is left out when there are no field messages, so such an error carries only
    // code and message.
    if (!m_fields.isEmpty()) {
        QJsonObject fields;
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            fields.insert(it.key(), it.value());
        body.insert(QStringLiteral("fields"), fields);
    }
    return body;
}

} // namespace tamrik::server
