#pragma once

#include "admin/types.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace tamrik {

struct AppContext;

// The warning that the nightly server backup is 36 hours old or has never run, with "Save a copy
// now" (a server backup, after which every shown read is refreshed) and "Backup page". Shown only
// once the backup status has loaded; the status is read only by those who manage the company,
// since nobody else may.
class BackupWarning final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupWarning)

public:
    explicit BackupWarning(AppContext &context, QWidget *parent = nullptr);

    // Whether the warning is due now, whatever the visibility of the page.
    bool isDue() const { return m_due; }
    QString text() const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *backupPageButton() const { return m_open; }
    // Shown while the page shows the company overview and the warning is due.
    void setAllowed(bool allowed);

private:
    void refresh();

    AppContext &m_context;
    Read<BackupStatus> m_status;
    Mutation<Nothing> *m_run;
    QLabel *m_text;
    QPushButton *m_save;
    QPushButton *m_open;
    bool m_due = false;
    bool m_allowed = false;
};

} // namespace tamrik
