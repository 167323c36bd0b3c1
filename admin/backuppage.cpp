/*
 * Runs the backup screen. A QueryState shows the backup status read, and each time it renders,
 * build makes a new content widget: the action buttons, two stat cards and a paged list of copies.
 * The full history stays in the status. PagedView keeps the current page and the total, and
 * showPage copies the current page's slice into the column model. Three kinds of server call start
 * here: a held mutation that saves a copy on the server, a new one for each download press, and a
 * held restore mutation started from the confirmation that follows picking a file.
 */
#include "admin/backuppage.h"

#include "admin/adminreads.h"
#include "admin/backupcolumns.h"
#include "admin/backuprules.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/export/savefile.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pagedview.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/saving/notices.h"
#include "core/ui/busybutton.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/icon.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/theme.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

BackupPage::BackupPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_paged(new PagedView(PagedView::kDefaultPageSize, this))
    , m_model(new ColumnModel<BackupCopy>(backupColumns(), this))
{
    setObjectName(QStringLiteral("backupPage"));
    PageLayout page(this);
    page.addHeader(kBackupTitle.toString());

    // Save a copy takes no input, and its success notice comes from the mutation itself.
    m_run = new Mutation<Nothing>(
        context.cache,
        context.notices,
        [&api = context.api](const Nothing &) { return api.backup().runCloudBackup(); },
        {.successText = kCopySavedNotice.toString()},
        this);
    // The restore's input is the file's text. The empty successText leaves the notice to
    // onSuccess, which can name the moment that was restored.
    m_restore = new Mutation<QString, RestoreAnswer>(
        context.cache,
        context.notices,
        [&api = context.api](const QString &content) { return api.backup().restoreFile(content); },
        {.successText = QString(),
         .onSuccess =
             [this](const RestoreAnswer &answer) {
                 this->context().notices.success(restoredNotice(answer.restoredFrom));
                 // On success the file text is dropped, and the confirmation is accepted only if
                 // it still exists. m_confirm is a QPointer, so it is null once the dialog has
                 // been deleted.
                 m_fileText.clear();
                 if (m_confirm)
                     m_confirm->accept();
             }},
        this);

    m_status = adminreads::backupStatus(context.cache, context.api, this);
    // Connected before anything is built, so showPage has to cope with m_panel still being null.
    connect(m_paged, &PagedView::changed, this, &BackupPage::showPage);
    m_state = new QueryState(
        readOf(m_status.query()),
        [this](const QJsonValue &, QWidget *parent) {
            // The JSON passed in is ignored, and the typed status is read again. Each render
            // therefore rebuilds from the decoded value and replaces the member widget pointers
            // with the new widgets.
            return build(m_status.valueOrEmpty(), parent);
        },
        page.content());
    page.addSection(m_state);
}

const QList<BackupCopy> &BackupPage::copiesShown() const
{
    return m_model->rows();
}

ConfirmDialog *BackupPage::restoreDialog() const
{
    // Null both once the dialog has been deleted and while it exists but is not open.
    return m_confirm && m_confirm->isOpen() ? m_confirm.data() : nullptr;
}

QWidget *BackupPage::build(const BackupStatus &status, QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);
    layout->addWidget(buildSection(content));

    auto *cards = new StatGrid(content);
    cards->setWideColumns(2);
    // An empty serverBackupAt means no nightly copy is known yet; the card then reads "Not yet" in
    // the warning tone.
    const bool nightlyKnown = !status.serverBackupAt.isEmpty();
    m_nightly = new StatCard(kNightlyLabel.toString(),
                             nightlyKnown ? formatDateTime(status.serverBackupAt)
                                          : kNightlyNone.toString(),
                             kNightlyNote.toString(),
                             cards);
    m_nightly->setTone(nightlyKnown ? std::nullopt : std::optional<Tone>(Tone::Warning));
    m_lastCopy = new StatCard(kLastCopyLabel.toString(),
                              status.lastSuccessAt.isEmpty() ? kLastCopyNone.toString()
                                                             : formatDateTime(status.lastSuccessAt),
                              kLastCopyNote.toString(),
                              cards);
    cards->addCard(m_nightly);
    cards->addCard(m_lastCopy);
    layout->addWidget(cards);

    m_panel = new ListPanel(kSavedCopiesTitle.toString(), content);
    m_panel->table()->setEmptyText(kNoCopies.toString());
    // The model outlives every panel, so the table of each rebuilt panel is pointed at the same
    // model.
    m_panel->table()->setSourceModel(m_model);
    connect(m_panel, &ListPanel::pageChanged, m_paged, &PagedView::setPage);
    layout->addWidget(m_panel);

    // The total is the whole history; showPage then fills the model with only the current page.
    m_paged->setTotal(status.history.size());
    showPage();
    return content;
}

QWidget *BackupPage::buildSection(QWidget *parent)
{
    auto *section = new QFrame(parent);
    section->setProperty("card", true);
    auto *layout = new QVBoxLayout(section);
    sizes::setMargins(layout, Space::Card);
    sizes::setSpacing(layout, Space::Medium);
    auto *title = new QLabel(kBackupTitle.toString(), section);
    title->setProperty("textRole", QStringLiteral("section"));
    layout->addWidget(title);
    auto *text = new QLabel(kBackupSectionText.toString(), section);
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    sizes::setSpacing(buttons, Space::Small);
    m_save = new QPushButton(kSaveCopyButton.toString(), section);
    m_save->setObjectName(QStringLiteral("saveCopy"));
    m_save->setProperty("variant", "primary");
    bindBusy(*m_run, m_save, kSavingLabel.toString());
    // The section is built again by the refresh that ends a run, while the run is still pending.
    if (m_run->pending()) {
        m_save->setText(kSavingLabel.toString());
        m_save->setEnabled(false);
    }
    connect(m_save, &QPushButton::clicked, this, [this] { m_run->run(); });
    m_download = new QPushButton(kDownloadButton.toString(), section);
    m_download->setObjectName(QStringLiteral("downloadCopy"));
    m_download->setIcon(icon(QStringLiteral("download"), Theme::text()));
    sizes::setIconSize(m_download, Extent::Icon);
    connect(m_download, &QPushButton::clicked, this, &BackupPage::download);
    m_restoreButton = new QPushButton(kRestoreButton.toString(), section);
    m_restoreButton->setObjectName(QStringLiteral("restoreFromFile"));
    m_restoreButton->setIcon(icon(QStringLiteral("upload"), Theme::text()));
    sizes::setIconSize(m_restoreButton, Extent::Icon);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupPage::chooseFile);
    for (QPushButton *button : {m_save, m_download, m_restoreButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return section;
}

void BackupPage::showPage()
{
    // m_panel is null until the first build; the model is still filled then.
    m_model->setRows(m_paged->rowsOf(m_status.valueOrEmpty().history));
    if (!m_panel)
        return;
    m_panel->setTotal(m_paged->total());
    m_panel->setPaging(m_paged->page(), m_paged->pageSize());
}

void BackupPage::download()
{
    // Every press is a download of its own, even while an earlier one is still running.
    auto *exportCall = new Mutation<Nothing, BackupExport>(
        context().cache,
        context().notices,
        [&api = context().api](const Nothing &) { return api.backup().exportFile(); },
        {.successText = QString(),
         .onSuccess =
             [this](const BackupExport &file) {
                 // The success notice, named after the server's filename, appears only when
                 // saveFile reports that the file was written.
                 if (saveFile(
                         file.filename, file.content, QStringLiteral("application/json"), window()))
                     context().notices.success(savedFileNotice(file.filename));
             }},
        this);
    // Each call deletes itself once it is no longer pending, whether it succeeded or failed. Using
    // exportCall as the connection's context ends the connection along with it.
    connect(exportCall, &ApiMutation::pendingChanged, exportCall, [exportCall](bool pending) {
        if (!pending)
            exportCall->deleteLater();
    });
    exportCall->run();
}

void BackupPage::chooseFile()
{
    // A new chooser for every choice, so the same file can be chosen again.
    auto *chooser = new QFileDialog(window(), kRestoreButton.toString());
    chooser->setObjectName(QStringLiteral("backupChooser"));
    chooser->setFileMode(QFileDialog::ExistingFile);
    chooser->setNameFilter(kBackupFileFilter.toString());
    // WA_DeleteOnClose frees each chooser after use.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted choice emits fileSelected, so cancelling the chooser leads nowhere.
    connect(chooser, &QFileDialog::fileSelected, this, &BackupPage::confirmRestoreFrom);
    chooser->open();
}

void BackupPage::confirmRestoreFrom(const QString &path)
{
    // Only one restore confirmation at a time: a file picked while one is open is ignored.
    if (restoreDialog())
        return;
    QFile file(path);
    // An unreadable file shows the system's error text as a notice, and no confirmation opens.
    if (!file.open(QIODevice::ReadOnly)) {
        context().notices.error(file.errorString());
        return;
    }
    // The whole file is read as UTF-8. The same text is inspected for the details and later sent
    // as the restore input.
    m_fileText = QString::fromUtf8(file.readAll());
    const BackupFileDetails details = backupFileDetails(m_fileText);
    m_confirm = new ConfirmDialog({.title = restoreTitle(details),
                                   .description = restoreText(details),
                                   .confirmLabel = kRestoreConfirm.toString(),
                                   .destructive = true},
                                  this);
    m_confirm->setObjectName(QStringLiteral("restoreDialog"));
    // The dialog follows the restore's pending state while the request runs.
    connect(m_restore, &ApiMutation::pendingChanged, m_confirm, &ConfirmDialog::setPending);
    // Sends the text kept from when this confirmation opened.
    connect(m_confirm, &ConfirmDialog::confirmed, this, [this] { m_restore->run(m_fileText); });
    connect(m_confirm, &ModalDialog::closed, this, [this] { m_fileText.clear(); });
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(m_confirm, &ModalDialog::closed, m_confirm->parentWidget(), &QObject::deleteLater);
    m_confirm->open();
}

} // namespace tamrik

#include "moc_backuppage.cpp"
