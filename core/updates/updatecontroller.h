#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

#include "core/updates/updatefacility.h"
#include "core/updates/updatestatus.h"

namespace tamrik {

class DiagnosticLog;

// When the quiet checks run.
struct UpdateSchedule
{
    std::chrono::milliseconds firstCheck{4'000};
    std::chrono::milliseconds every{21'600'000}; // 6 hours
};

// The screens' side of updates: when to look, the known update shared by the update button and
// the dialog, and the dialog's state through a check and an install.
class UpdateController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateController)

public:
    static inline const QString kCheckFailed
        = QStringLiteral("Could not reach the update server. Check the connection and try again.");
    static inline const QString kInstallFailed
        = QStringLiteral("The update could not be installed.");

    // The log, when given, records failed checks.
    UpdateController(UpdateFacility &facility,
                     DiagnosticLog *log = nullptr,
                     UpdateSchedule schedule = {},
                     QObject *parent = nullptr);

    // Quiet checks after the first delay, then at every interval while the program runs.
    void startSchedule();
    bool isScheduled() const { return m_first.isActive() || m_repeat.isActive(); }

    // A check the user asked for shows every outcome; a quiet one only a newly found version.
    void check(bool onRequest);
    void checkOnRequest() { check(true); }
    // Shows the known update, when there is one.
    void openKnownUpdate();
    // From Available: downloads, installs and restarts.
    void install();
    // The dialog's close: ignored while installing.
    void close();

    const std::optional<UpdateOffer> &knownUpdate() const { return m_known; }
    const UpdateStatus &status() const { return m_status; }

Q_SIGNALS:
    void statusChanged();
    void knownUpdateChanged();

private:
    void setStatus(UpdateStatus status);
    void checked(bool onRequest, const std::optional<UpdateOffer> &offer);
    void checkFailed(bool onRequest, const QString &reason);
    void progressed(const DownloadEvent &event);
    void installFailed(const std::exception_ptr &error);

    UpdateFacility &m_facility;
    DiagnosticLog *m_log;
    QTimer m_first;
    QTimer m_repeat;
    std::optional<UpdateOffer> m_known;
    UpdateStatus m_status;
};

} // namespace tamrik
