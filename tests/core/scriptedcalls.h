/*
 * Lets a test play the server. call and write hand out functions that, when invoked, record the
 * call's name and input and return the future of a fresh promise. The test later settles those
 * promises by name with answer, fail or cancel, calls of one name being settled first in, first
 * out, while count, pending and lastInput show what was made. The returned functions capture this,
 * so the object must outlive them.
 */
#pragma once

#include <QFuture>
#include <QJsonValue>
#include <QList>
#include <QPromise>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace tamrik::test {

// Server calls whose answers the test gives by hand, in the order the calls were made.
class ScriptedCalls
{
public:
    // The returned function records a null input.
    std::function<QFuture<QJsonValue>()> call(const QString &name)
    {
        return [this, name] {
            return start(name, {});
        };
    }

    std::function<QFuture<QJsonValue>(const QJsonValue &)> write(const QString &name)
    {
        return [this, name](const QJsonValue &input) {
            return start(name, input);
        };
    }

    // Counts each call made with name, settled or not.
    int count(const QString &name) const
    {
        int n = 0;
        for (const auto &made : m_made)
            n += made.name == name ? 1 : 0;
        return n;
    }
    // Counts only calls of name whose future has not yet finished.
    int pending(const QString &name) const
    {
        int n = 0;
        for (const auto &made : m_made)
            n += made.name == name && !made.promise->future().isFinished() ? 1 : 0;
        return n;
    }
    // Searches newest first, so the most recent call's input is returned; a name never called
    // gives a null value.
    QJsonValue lastInput(const QString &name) const
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it) {
            if (it->name == name)
                return it->input;
        }
        return {};
    }

    // Answers the oldest call of name still waiting.
    void answer(const QString &name, const QJsonValue &value)
    {
        auto &promise = oldestPending(name);
        promise.addResult(value);
        promise.finish();
    }
    // Error must be something std::make_exception_ptr can copy; the waiting future then rethrows
    // it when its result is read.
    template<typename Error>
    void fail(const QString &name, const Error &error)
    {
        auto &promise = oldestPending(name);
        promise.setException(std::make_exception_ptr(error));
        promise.finish();
    }

    // The call ends without an answer or a failure, as when its client goes away.
    void cancel(const QString &name)
    {
        auto &promise = oldestPending(name);
        promise.future().cancel();
        promise.finish();
    }

private:
    struct Made
    {
        QString name;
        QJsonValue input;
        // Held through shared_ptr because QPromise cannot be copied, which keeps Made copyable
        // inside QList.
        std::shared_ptr<QPromise<QJsonValue>> promise;
    };

    QFuture<QJsonValue> start(const QString &name, const QJsonValue &input)
    {
        // The promise is started at once so its future counts as running until it is settled.
        auto promise = std::make_shared<QPromise<QJsonValue>>();
        promise->start();
        m_made.append({name, input, promise});
        return promise->future();
    }

    QPromise<QJsonValue> &oldestPending(const QString &name)
    {
        for (auto &made : m_made) {
            if (made.name == name && !made.promise->future().isFinished())
                return *made.promise;
        }
        // With nothing of that name waiting, the test aborts here instead of settling another
        // call.
        qFatal("no call of %s is waiting", qPrintable(name));
    }

    QList<Made> m_made;
};

} // namespace tamrik::test
