#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace tamrik {

// The application object: an exception that escapes an event handler or a slot ends up here
// instead of ending the program, and goes to the failure handler (the error reporter).
class GuardedApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardedApplication)

public:
    using FailureHandler = std::function<void(const std::exception_ptr &)>;

    GuardedApplication(int &argc, char **argv);

    void setFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    FailureHandler m_failureHandler;
};

} // namespace tamrik
