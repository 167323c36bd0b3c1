#pragma once

#include "host/hostcommanderror.h"
#include "host/hostcommands.h"

#include <QFuture>
#include <QJsonValue>
#include <QTest>

#include <optional>

// The outcome of one host command: its value, or the text of its failure.
struct CommandOutcome
{
    std::optional<QJsonValue> value;
    QString error;
    bool finished = false;
};

// Runs a command to its end while the event loop delivers the store's answers.
inline CommandOutcome runCommand(tamrik::HostCommands &commands,
                                 const QString &command,
                                 const QJsonObject &arguments = {})
{
    QFuture<QJsonValue> future = commands.invoke(command, arguments);
    CommandOutcome outcome;
    outcome.finished = QTest::qWaitFor([&] { return future.isFinished(); }, 20000);
    if (!outcome.finished)
        return outcome;
    try {
        outcome.value = future.result();
    } catch (const tamrik::HostCommandError &error) {
        outcome.error = error.text();
    }
    return outcome;
}
