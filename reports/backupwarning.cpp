/*
 * Builds the warning box with its text and two buttons, and decides when it is due from the backup
 * status read. The save button runs a cloud backup mutation, which shows busy text while it runs.
 * Only holders of the Company capability get a status read, and its changes call refresh. refresh
 * recomputes due from the last server backup time and the current UTC time. Visibility is due and
 * allowed together, set again by both setAllowed and refresh.
 */
#include "reports/backupwarning.h"

#include "admin/adminreads.h"
#include "admin/backuprules.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/busybutton.h"
#include "core/ui/sizes.h"
#include "reports/overviewrules.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

BackupWarning::BackupWarning(AppContext &context, QWidget *parent)
    : QFrame(parent)
    , m_context(context)
    , m_text(new QLabel(this))
    , m_save(new QPushButton(kSaveCopyButton.toString(), this))
    , m_open(new QPushButton(u"Backup page"_s, this))
{
    setObjectName(u"backupWarning"_s);
    setProperty("toneBox", u"warning"_s);
    auto *column = new QVBoxLayout(this);
    sizes::setMargins(column, Space::Medium);
    sizes::setSpacing(column, Space::Small);
    m_text->setWordWrap(true);
    m_text->setProperty("textTone", u"warning"_s);
    column->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    sizes::setSpacing(buttons, Space::Small);
    m_save->setObjectName(u"saveCopy"_s);
    m_save->setProperty("variant", "primary");
    m_save->setProperty("buttonSize", "small");
    m_open->setProperty("buttonSize", "small");
    buttons->addWidget(m_save);
    buttons->addWidget(m_open);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The mutation is parented to this widget, and its lambda captures the ApiClient by reference,
    // so the context must outlive it.
    m_run = new Mutation<Nothing>(
        context.cache,
        context.notices,
        [&api = context.api](const Nothing &) { return api.backup().runCloudBackup(); },
        {.successText = kCopySavedNotice.toString()},
        this);
    bindBusy(*m_run, m_save, kSavingLabel.toString());
    connect(m_save, &QPushButton::clicked, this, [this] { m_run->run(); });
    connect(
        m_open, &QPushButton::clicked, this, [this] { m_context.router.navigate(u"/backup"_s); });

    if (context.auth.may(Capability::Company)) {
        // A hidden owner's read is not fetched, and the warning stays hidden until it is.
        m_status = adminreads::backupStatus(
            context.cache, context.api, parent ? static_cast<QObject *>(parent) : this);
        connect(m_status.query(), &Query::changed, this, &BackupWarning::refresh);
    }
    refresh();
}

QString BackupWarning::text() const
{
    return m_text->text();
}

void BackupWarning::setAllowed(bool allowed)
{
    m_allowed = allowed;
    setVisible(m_allowed && m_due);
}

void BackupWarning::refresh()
{
    // A Read that was never assigned, as for users without the Company capability, gives no
    // status, so the warning is not due.
    const std::optional<BackupStatus> status = m_status ? m_status.value() : std::nullopt;
    m_due = status && backupWarningDue(status->serverBackupAt, QDateTime::currentDateTimeUtc());
    // The text is only replaced once a status exists; until then the label keeps what it held.
    if (status)
        m_text->setText(backupWarningText(status->serverBackupAt));
    setVisible(m_allowed && m_due);
}

} // namespace tamrik

#include "moc_backupwarning.cpp"
