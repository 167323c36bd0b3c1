#pragma once

#include <QException>
#include <QMap>
#include <QString>

#include <exception>

namespace tamrik {

// The client's one error type: a machine code ("internal" for failures the client detects itself),
// a sentence shown to the user unchanged, and per-field messages of a refused write.
class ApiError : public QException
{
public:
    ApiError(QString code, QString message, QMap<QString, QString> fields = {});

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QMap<QString, QString> &fields() const { return m_fields; }

    const char *what() const noexcept override { return m_what.constData(); }
    void raise() const override { throw *this; }
    ApiError *clone() const override { return new ApiError(*this); }

private:
    QString m_code;
    QString m_message;
    QMap<QString, QString> m_fields;
    QByteArray m_what;
};

bool isApiError(const std::exception_ptr &error);
// The text to show for any failure: its message, or "Something went wrong".
QString messageOf(const std::exception_ptr &error);

} // namespace tamrik
