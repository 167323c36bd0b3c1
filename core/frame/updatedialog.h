#pragma once

#include "core/ui/modaldialog.h"
#include "core/updates/updatestatus.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace tamrik {

class ProgressLine;

// The one update dialog: what a check found and how an install goes, by the state it is shown.
class UpdateDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDialog)

public:
    static constexpr int kMaxWidth = 448;
    static constexpr int kNotesMaxHeight = 160;

    explicit UpdateDialog(QWidget *owner);

    // Idle shows nothing new; the dialog's owner closes it.
    void showStatus(const UpdateStatus &status);

    QLabel *text() const { return m_text; }
    QLabel *notes() const { return m_notes; }
    ProgressLine *progress() const { return m_progress; }
    QLabel *progressCaption() const { return m_caption; }

Q_SIGNALS:
    void installRequested();
    void retryRequested();

private:
    QLabel *m_text;
    QScrollArea *m_notesBox;
    QLabel *m_notes;
    ProgressLine *m_progress;
    QLabel *m_caption;
    QPushButton *m_ok;
    QPushButton *m_close;
    QPushButton *m_retry;
    QPushButton *m_later;
    QPushButton *m_install;
};

} // namespace tamrik
