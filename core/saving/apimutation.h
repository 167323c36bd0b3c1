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

// The untyped core of every write of a screen (screens use Mutation). A run is pending until,
// after success, every shown read has been read again, the success notice has shown and the
// on-success action has run; a failure shows the error notice and runs the on-error action. A run
// is never repeated and never sent twice.
class ApiMutation : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiMutation)

public:
    enum class State { Idle, Pending, Succeeded, Failed };

    struct Options
    {
        // Shown as a success notice when not empty.
        QString successText;
        std::function<void(const QJsonValue &answer)> onSuccess;
        std::function<void(const std::exception_ptr &error)> onError;
        // False when the screen shows a failure itself, without the error notice.
        bool errorNotice = true;
    };

    bool pending() const { return m_state == State::Pending; }
    State state() const { return m_state; }

signals:
    void pendingChanged(bool pending);

protected:
    using Send = std::function<QFuture<QJsonValue>()>;

    ApiMutation(ReadCache &cache, Notices &notices, Options options, QObject *parent);

    // Sends one write; ignored while a run is pending, so a second click on a busy button sends
    // nothing.
    void send(const Send &write);

private:
    void succeed(const QJsonValue &answer);
    void fail(const std::exception_ptr &error);
    void setState(State state);

    ReadCache &m_cache;
    Notices &m_notices;
    Options m_options;
    State m_state = State::Idle;
};

} // namespace tamrik
