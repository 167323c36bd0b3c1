#pragma once

#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace tamrik {

class Notices;
class ReadCache;

// Every write of a screen. A run is pending until, after success, every shown read has been read
// again, the success notice has shown and the on-success action has run; a failure shows the error
// notice and runs the on-error action. A run is never repeated and never sent twice.
class ApiMutation final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiMutation)

public:
    enum class State { Idle, Pending, Succeeded, Failed };

    using Call = std::function<QFuture<QJsonValue>(const QJsonValue &input)>;

    struct Options
    {
        // Shown as a success notice when not empty.
        QString successText;
        std::function<void(const QJsonValue &answer)> onSuccess;
        std::function<void(const std::exception_ptr &error)> onError;
    };

    ApiMutation(ReadCache &cache, Notices &notices, Call call, Options options, QObject *parent);

    // Ignored while a run is pending, so a second click on a busy button sends nothing.
    void run(const QJsonValue &input = {});

    bool pending() const { return m_state == State::Pending; }
    State state() const { return m_state; }
    // The input of the run in progress, or of the last run.
    const QJsonValue &input() const { return m_input; }

signals:
    void pendingChanged(bool pending);

private:
    void succeed(const QJsonValue &answer);
    void fail(const std::exception_ptr &error);
    void setState(State state);

    ReadCache &m_cache;
    Notices &m_notices;
    Call m_call;
    Options m_options;
    State m_state = State::Idle;
    QJsonValue m_input;
};

} // namespace tamrik
