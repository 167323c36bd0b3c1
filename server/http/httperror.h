#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <exception>

namespace tamrik::server {

// Messages of a refused write, keyed by the request's field names; the first message per field
// wins.
class FieldErrors
{
public:
    void add(const QString &field, const QString &message);
    bool has(const QString &field) const { return m_fields.contains(field); }
    bool isEmpty() const { return m_fields.isEmpty(); }
    const QMap<QString, QString> &fields() const { return m_fields; }
    // Refuses the request with 422 when any field failed.
    void throwIfAny() const;

private:
    QMap<QString, QString> m_fields;
};

// A refusal the server answers with a status and the error body {code, message, fields}.
class HttpError : public std::exception
{
public:
    HttpError(int status, QString code, QString message, QMap<QString, QString> fields = {});

    static HttpError badRequest();
    static HttpError unauthorized(const QString &message = {});
    static HttpError forbidden();
    static HttpError notFound(const QString &message = {});
    static HttpError conflict(const QString &message, QMap<QString, QString> fields = {});
    static HttpError tooLarge();
    static HttpError invalid(QMap<QString, QString> fields, const QString &message = {});
    static HttpError invalidField(const QString &field, const QString &message);
    static HttpError tooManyAttempts(const QString &message = {});
    static HttpError internal();

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QMap<QString, QString> &fields() const { return m_fields; }
    QJsonObject body() const;
    const char *what() const noexcept override { return "HttpError"; }

private:
    int m_status;
    QString m_code;
    QString m_message;
    QMap<QString, QString> m_fields;
};

} // namespace tamrik::server
