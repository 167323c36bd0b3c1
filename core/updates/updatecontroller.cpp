/*
 * Keeps the update dialog's state and the known update in step with an asynchronous update
 * facility. Two timers drive quiet checks: a single-shot first check that starts the repeating
 * timer when it fires. A check on request shows Checking first and then every outcome. A facility
 * result comes back through continueOn on this object and goes to checked or checkFailed, which
 * update m_known (signalling only on a change) and m_status through setStatus. An install starts
 * only from Available with an offer, turns download events into byte counts while Installing, and
 * then restarts the program or reports a failure.
 */
#include "core/updates/updatecontroller.h"

#include <QPointer>

#include <exception>

#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/errors/diagnosticlog.h"

namespace tamrik {

namespace {

// Rethrows the captured exception to read its what() text; a thrown value that does not derive
// from std::exception gets a fixed phrase, so every captured failure still yields a line for the
// log.
QString reasonOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

UpdateController::UpdateController(UpdateFacility &facility,
                                   DiagnosticLog *log,
                                   UpdateSchedule schedule,
                                   QObject *parent)
    : QObject(parent)
    , m_facility(facility)
    , m_log(log)
{
    // The first timer fires once and its handler starts the repeating one, so the interval counts
    // from the first check. With the defaults, checks run 4 s after startSchedule and then every 6
    // hours after that.
    m_first.setSingleShot(true);
    m_first.setInterval(schedule.firstCheck);
    m_repeat.setInterval(schedule.every);
    connect(&m_first, &QTimer::timeout, this, [this] {
        m_repeat.start();
        check(false);
    });
    connect(&m_repeat, &QTimer::timeout, this, [this] { check(false); });
}

void UpdateController::startSchedule()
{
    // Both timers count as scheduled, so a second call neither restarts the first delay nor adds a
    // second cycle.
    if (isScheduled())
        return;
    m_first.start();
}

void UpdateController::check(bool onRequest)
{
    // Only a requested check shows Checking; a quiet one leaves the dialog as it is until a result
    // arrives.
    if (onRequest)
        setStatus(UpdateStatus::of(UpdateStatus::State::Checking));
    continueOn(this,
               m_facility.check(),
               [this, onRequest](const QFuture<std::optional<UpdateOffer>> &finished) {
                   // result() rethrows a failure stored in the future, so a facility failure, or
                   // anything thrown while handling the offer, ends up in checkFailed.
                   try {
                       checked(onRequest, finished.result());
                   } catch (...) {
                       checkFailed(onRequest, reasonOf(std::current_exception()));
                   }
               });
}

void UpdateController::checked(bool onRequest, const std::optional<UpdateOffer> &offer)
{
    // Only versions are compared. For example, known 1.2 and found 1.3 gives changed and not
    // already known; known 1.2 and nothing found gives changed; the same version again replaces
    // m_known without a signal.
    const bool alreadyKnown = offer && m_known && m_known->version == offer->version;
    const bool knownChanged
        = bool(offer) != bool(m_known) || (offer && m_known->version != offer->version);
    m_known = offer;
    if (knownChanged)
        Q_EMIT knownUpdateChanged();
    if (offer) {
        // A quiet check that finds the version already announced leaves the dialog alone.
        if (onRequest || !alreadyKnown)
            setStatus(UpdateStatus::of(UpdateStatus::State::Available, offer));
        return;
    }
    // Nothing newer: a requested check reports Current, while a quiet one sets the default idle
    // status.
    if (onRequest)
        setStatus(UpdateStatus::of(UpdateStatus::State::Current));
    else
        setStatus({});
}

void UpdateController::checkFailed(bool onRequest, const QString &reason)
{
    if (m_log != nullptr)
        m_log->write(QStringLiteral("Update check failed: ") + reason);
    // A quiet failure is only logged and leaves the dialog untouched.
    if (onRequest)
        setStatus(UpdateStatus::failed(kCheckFailed));
}

void UpdateController::openKnownUpdate()
{
    if (m_known)
        setStatus(UpdateStatus::of(UpdateStatus::State::Available, m_known));
}

void UpdateController::install()
{
    // Later presses see Installing and return here, so only one download runs from a given
    // Available status.
    if (m_status.state != UpdateStatus::State::Available || !m_status.offer)
        return;
    // Copied before setStatus replaces m_status, which holds the offer.
    const UpdateOffer offer = *m_status.offer;
    setStatus(UpdateStatus::of(UpdateStatus::State::Installing, offer));
    // The listener is handed to the facility; the guard drops its events once this controller is
    // destroyed.
    QPointer<UpdateController> self(this);
    DownloadListener listener = [self](const DownloadEvent &event) {
        if (self)
            self->progressed(event);
    };
    continueOn(this,
               m_facility.downloadAndInstall(offer, std::move(listener)),
               [this](QFuture<void> finished) {
                   try {
                       // waitForFinished rethrows an install failure; on success restart ends the
                       // program, and if it throws instead, that failure goes to installFailed
                       // too.
                       finished.waitForFinished();
                       m_facility.restart();
                   } catch (...) {
                       installFailed(std::current_exception());
                   }
               });
}

void UpdateController::progressed(const DownloadEvent &event)
{
    // Events that arrive after the status has left Installing, such as after a failure set Error,
    // change nothing.
    if (m_status.state != UpdateStatus::State::Installing)
        return;
    UpdateStatus next = m_status;
    switch (event.kind) {
    case DownloadEvent::Kind::Started:
        // Started records the server's length or none and keeps the count; Progress adds each
        // chunk; Finished changes no field but still emits statusChanged.
        next.total = event.contentLength;
        break;
    case DownloadEvent::Kind::Progress:
        next.downloaded += event.chunkLength;
        break;
    case DownloadEvent::Kind::Finished:
        break;
    }
    setStatus(std::move(next));
}

void UpdateController::installFailed(const std::exception_ptr &error)
{
    // The fixed message stands unless the failure is an ApiError; the log always gets the raw
    // reason.
    QString message = kInstallFailed;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &failure) {
        // An error meant for the user says what went wrong in its own words.
        message = failure.message();
    } catch (...) {
    }
    if (m_log != nullptr)
        m_log->write(QStringLiteral("Update install failed: ") + reasonOf(error));
    setStatus(UpdateStatus::failed(message));
}

void UpdateController::close()
{
    // The dialog cannot be dismissed mid-install; any other state returns to Idle.
    if (m_status.state == UpdateStatus::State::Installing)
        return;
    setStatus({});
}

void UpdateController::setStatus(UpdateStatus status)
{
    // Emits on every write, even when the new status equals the old one.
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

} // namespace tamrik

#include "moc_updatecontroller.cpp"
