#pragma once

#include "admin/types.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"

#include <QPointer>

class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class ConfirmDialog;
class ListPanel;
class PagedView;
class QueryState;
class StatCard;

// The backup screen (/backup): when the books were last copied, the copies made for the company,
// and the buttons that save a copy on the server, download one, and restore the books from a
// downloaded file after a confirmation naming the file's date and company.
class BackupPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackupPage)

public:
    BackupPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *state() const { return m_state; }
    // The parts of the loaded status; none before it has loaded.
    QPushButton *saveButton() const { return m_save; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *restoreButton() const { return m_restoreButton; }
    StatCard *nightlyCard() const { return m_nightly; }
    StatCard *lastCopyCard() const { return m_lastCopy; }
    ListPanel *copiesPanel() const { return m_panel; }
    const QList<BackupCopy> &copiesShown() const;
    // The restore confirmation while it is open.
    ConfirmDialog *restoreDialog() const;

    // Reads the chosen file and asks before restoring from it.
    void confirmRestoreFrom(const QString &path);

private:
    QWidget *build(const BackupStatus &status, QWidget *parent);
    QWidget *buildSection(QWidget *parent);
    void showPage();
    void download();
    void chooseFile();

    Read<BackupStatus> m_status;
    PagedView *m_paged;
    ColumnModel<BackupCopy> *m_model;
    Mutation<Nothing> *m_run;
    Mutation<QString, RestoreAnswer> *m_restore;
    QueryState *m_state;
    QPushButton *m_save = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_restoreButton = nullptr;
    StatCard *m_nightly = nullptr;
    StatCard *m_lastCopy = nullptr;
    ListPanel *m_panel = nullptr;
    QPointer<ConfirmDialog> m_confirm;
    // The chosen file's text, kept only while its confirmation is open.
    QString m_fileText;
};

} // namespace tamrik
