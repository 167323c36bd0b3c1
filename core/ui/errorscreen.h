#pragma once

#include "core/errors/clienterror.h"

#include <QDateTime>
#include <QWidget>

#include <exception>

class QLabel;
class QPushButton;

namespace tamrik {

class ClientErrorReporter;

// What the user sees instead of a screen (or the whole signed-in window) that failed. A crash is
// reported (kind "render") and offers its details; a server refusal only shows its message.
// The frame connects the two requests to its router.
class ErrorScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErrorScreen)

public:
    enum class Placement { InFrame, WholeWindow };

    ErrorScreen(const std::exception_ptr &error,
                Placement placement,
                ClientErrorReporter &reporter,
                QWidget *parent = nullptr);

    bool isCrash() const { return m_crash; }

    // The text that "Copy details" puts on the clipboard.
    static QString detailsText(const QString &version,
                               const QDateTime &moment,
                               const QString &route,
                               const ClientError &error);

Q_SIGNALS:
    // Go to "/", which leads to the landing screen.
    void backToStartRequested();
    // Rebuild the whole client from its start, keeping the stored session.
    void reloadRequested();

private:
    void copyDetails();

    ClientErrorReporter &m_reporter;
    ClientError m_error;
    bool m_crash = false;
    QPushButton *m_copyButton = nullptr;
};

} // namespace tamrik
