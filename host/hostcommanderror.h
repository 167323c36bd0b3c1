#pragma once

#include <QException>
#include <QFuture>
#include <QPromise>
#include <QString>

namespace tamrik {

// A failed host command; the text is the platform's description and is never shown to users.
class HostCommandError : public QException
{
public:
    explicit HostCommandError(QString text)
        : m_text(std::move(text))
    {}

    const QString &text() const { return m_text; }

    void raise() const override { throw *this; }
    HostCommandError *clone() const override { return new HostCommandError(*this); }

private:
    QString m_text;
};

// A future that has already failed with a HostCommandError carrying text.
template<typename T>
QFuture<T> failedHostCommand(const QString &text)
{
    QPromise<T> promise;
    promise.start();
    promise.setException(HostCommandError(text));
    promise.finish();
    return promise.future();
}

} // namespace tamrik
