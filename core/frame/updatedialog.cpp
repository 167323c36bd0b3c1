/*
 * Builds one dialog that holds every widget and button any update state needs, then lets
 * showStatus choose which are visible for the state it is given. The constructor lays out the
 * text, a scrolling plain-text notes box, a progress line with its caption, and five buttons.
 * Install and retry clicks are re-emitted as signals and OK rejects; Close and Later get nothing
 * here beyond their Cancel role. showStatus can be called repeatedly on the same dialog, so each
 * call sets every text and visibility it depends on instead of relying on the previous state.
 */
#include "core/frame/updatedialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/frame/navigationicons.h"
#include "core/ui/progressline.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "host/appidentity.h"

namespace tamrik {

namespace {

// Kept as a constant because showStatus switches the install label to "Installing…" and back to
// this text.
const QString kInstallText = QStringLiteral("Install and restart");

} // namespace

UpdateDialog::UpdateDialog(QWidget *owner)
    : ModalDialog(owner)
    , m_text(new QLabel(this))
    , m_notesBox(new QScrollArea(this))
    , m_notes(new QLabel(m_notesBox))
    , m_progress(new ProgressLine(this))
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("updateDialog"));
    sizes::setMaximumWidth(this, kMaxWidth);
    m_text->setObjectName(QStringLiteral("updateText"));
    m_text->setWordWrap(true);
    body()->addWidget(m_text);

    m_notes->setObjectName(QStringLiteral("updateNotes"));
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sizes::setMargins(m_notes, Space::Small, Space::Small, Space::Small, Space::Small);
    m_notesBox->setObjectName(QStringLiteral("updateNotesBox"));
    m_notesBox->setWidget(m_notes);
    // A resizable inner widget with no horizontal bar makes long notes wrap to the box width and
    // scroll only vertically, up to kNotesMaxHeight.
    m_notesBox->setWidgetResizable(true);
    m_notesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sizes::setMaximumHeight(m_notesBox, kNotesMaxHeight);
    body()->addWidget(m_notesBox);

    body()->addWidget(m_progress);
    m_caption->setObjectName(QStringLiteral("updateProgressCaption"));
    m_caption->setProperty("textRole", QStringLiteral("muted"));
    body()->addWidget(m_caption);

    m_close = addButton(QStringLiteral("Close"), ButtonRole::Cancel);
    m_later = addButton(QStringLiteral("Later"), ButtonRole::Cancel);
    m_ok = addButton(QStringLiteral("OK"), ButtonRole::Primary);
    // OK has the Primary role but closes the dialog through reject.
    connect(m_ok, &QPushButton::clicked, this, &ModalDialog::reject);
    m_retry = addButton(QStringLiteral("Try again"), ButtonRole::Primary);
    connect(m_retry, &QPushButton::clicked, this, &UpdateDialog::retryRequested);
    m_install = addButton(kInstallText, ButtonRole::Primary);
    m_install->setIcon(frameIcon(QStringLiteral("download"), Theme::surface()));
    connect(m_install, &QPushButton::clicked, this, &UpdateDialog::installRequested);
}

void UpdateDialog::showStatus(const UpdateStatus &status)
{
    using State = UpdateStatus::State;
    const State state = status.state;
    // Idle returns before anything changes and leaves whatever was last shown; UpdatePrompt closes
    // the dialog on that state instead.
    if (state == State::Idle)
        return;
    // Installing still counts as offering, so the notes, Later and Install stay on screen, only
    // disabled.
    const bool offering = state == State::Available || state == State::Installing;
    const bool installing = state == State::Installing;
    const QString running = kProductName + QLatin1Char(' ') + kAppVersion;

    // Only the up-to-date state passes a check icon; every other state passes an empty icon name.
    setTitleIcon(state == State::Current ? QStringLiteral("check") : QString(),
                 Theme::tone(Tone::Success).foreground);
    switch (state) {
    case State::Idle:
        break;
    case State::Checking:
        setTitle(QStringLiteral("Checking for updates…"));
        m_text->setText(running + QStringLiteral(" is installed."));
        break;
    case State::Current:
        setTitle(QStringLiteral("You are up to date"));
        m_text->setText(running + QStringLiteral(" is the latest version."));
        break;
    case State::Error:
        setTitle(QStringLiteral("Update not available right now"));
        m_text->setText(status.message);
        break;
    case State::Available:
    case State::Installing:
        // Both offering states read status.offer without checking it, so an Available or
        // Installing status must carry an offer.
        setTitle(QStringLiteral("Version ") + status.offer->version + QStringLiteral(" is ready"));
        m_text->setText(QStringLiteral("You have ") + kAppVersion
                        + QStringLiteral(". Installing downloads the new version and restarts "
                                         "TAMRIK. Finish anything you are typing first."));
        break;
    }

    // Notes come only from an offer, and empty notes hide the box, so Checking, Current and Error
    // never show it.
    const QString notes = offering ? status.offer->body : QString();
    m_notes->setText(notes);
    m_notesBox->setVisible(!notes.isEmpty());
    m_progress->setVisible(installing);
    m_caption->setVisible(installing);
    if (installing) {
        m_progress->setFilledPercent(status.progressFill());
        m_caption->setText(status.progressCaption());
    }

    // Current shows OK; Error shows Close and Try again; Available and Installing show Later and
    // Install. Checking shows none of the five buttons.
    m_ok->setVisible(state == State::Current);
    m_close->setVisible(state == State::Error);
    m_retry->setVisible(state == State::Error);
    m_later->setVisible(offering);
    m_install->setVisible(offering);
    m_later->setEnabled(!installing);
    m_install->setEnabled(!installing);
    m_install->setText(installing ? QStringLiteral("Installing…") : kInstallText);
    // While installing, the dialog cannot be closed and Later and Install are disabled, so leaving
    // waits for the next status.
    setClosable(!installing);
}

} // namespace tamrik

#include "moc_updatedialog.cpp"
