/*
 * The staff screen reads users and staff holdings. On every change of the users query it refills
 * the stat cards and a ColumnModel-backed table, then puts a StaffRowButtons widget in each row's
 * actions cell. Each row button opens one dialog; m_dialog tracks a single dialog, and every open
 * method refuses while it is open. The page owns two mutations: activation, whose pending state
 * drives the toggle buttons and any confirmation, and removal, which raises a notice naming the
 * removed person. Both accept the open confirmation on success.
 */
#include "admin/staffpage.h"

#include "admin/addstaffdialog.h"
#include "admin/adminreads.h"
#include "admin/changeroledialog.h"
#include "admin/resetpassworddialog.h"
#include "admin/staffcolumns.h"
#include "admin/staffrowbuttons.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/saving/notices.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// This is the index of the actions column in staffColumns' list (name, sign-in name, role, status,
// actions); showRowButtons and rowButtons both place and find the buttons there.
constexpr int kActionsColumn = 4;

qint64 signedInIdOf(const AppContext &context)
{
    // With no signed-in user, or a user object without an "id", this yields 0.
    return context.authProvider.user()
        .value_or(QJsonObject())
        .value(QStringLiteral("id"))
        .toInteger();
}

} // namespace

// m_signedInId is set in the initializer list, before the body builds the columns and row actions
// that use it.
StaffPage::StaffPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_signedInId(signedInIdOf(context))
{
    setObjectName(QStringLiteral("staffPage"));
    PageLayout page(this);
    QWidget *content = page.content();

    PageHeader *header = page.addHeader(kStaffTitle.toString());
    auto *add = new QPushButton(kAddStaffButton.toString(), header);
    add->setObjectName(QStringLiteral("addStaff"));
    add->setProperty("variant", "primary");
    add->setIcon(icon(QStringLiteral("plus"), Qt::white));
    sizes::setIconSize(add, Extent::Icon);
    connect(add, &QPushButton::clicked, this, &StaffPage::openAddStaff);
    header->addAction(add);

    auto *cards = new StatGrid(content);
    cards->setWideColumns(2);
    m_people
        = new StatCard(kPeopleLabel.toString(), QStringLiteral("0"), kPeopleNote.toString(), cards);
    m_admins = new StatCard(kAdministratorsLabel.toString(),
                            QStringLiteral("0"),
                            kAdministratorsNote.toString(),
                            cards);
    cards->addCard(m_people);
    cards->addCard(m_admins);
    page.addSection(cards);

    auto *intro = new QLabel(kStaffIntro.toString(), content);
    intro->setWordWrap(true);
    intro->setProperty("textRole", QStringLiteral("muted"));
    page.addSection(intro);

    auto *card = new QFrame(content);
    card->setProperty("card", true);
    auto *cardLayout = new QVBoxLayout(card);
    sizes::setMargins(cardLayout, Space::Tight);
    m_table = new DataTable(card);
    m_table->setObjectName(QStringLiteral("staffTable"));
    // The columns capture the signed-in id once, when the page is built.
    m_model = new ColumnModel<StaffUser>(staffColumns(m_signedInId), this);
    m_table->setSourceModel(m_model);
    cardLayout->addWidget(m_table);
    page.addSection(card);

    m_activation = new Mutation<ActiveChange>(
        context.cache,
        context.notices,
        [&api = context.api](const ActiveChange &change) {
            return api.users().setActive(QString::number(change.userId), change.active);
        },
        {.successText = kUpdatedNotice.toString(),
         .onSuccess =
             [this](const Nothing &) {
                 // Only a confirmation is accepted here. A toggle that runs straight from a row
                 // button opens no dialog, and another kind of dialog left open stays as it is.
                 if (qobject_cast<ConfirmDialog *>(dialog()))
                     m_dialog->accept();
             }},
        this);
    // The toggle buttons follow every start and end of an activation.
    connect(m_activation, &ApiMutation::pendingChanged, this, &StaffPage::refreshActivationButtons);
    m_removal = new Mutation<StaffUser, RemovalAnswer>(
        context.cache,
        context.notices,
        [&api = context.api](const StaffUser &user) {
            return api.users().remove(QString::number(user.id));
        },
        {.successText = QString(),
         .onSuccess =
             [this](const RemovalAnswer &answer) {
                 // The notice is built here, with successText left empty, because it needs the
                 // removed person's name from the mutation's draft and the outcome the server
                 // returned.
                 this->context().notices.success(
                     removedNotice(m_removal->draft()->fullName, answer.outcome));
                 // dialog() is non-null only while a dialog is open, so a closed one is not
                 // accepted twice.
                 if (dialog())
                     m_dialog->accept();
             }},
        this);

    m_users = adminreads::users(context.cache, context.api, this);
    m_holdings = adminreads::staffHoldings(context.cache, context.api, this);
    // refresh runs on every change of the users query and once now, so data already held shows
    // without waiting for a change.
    connect(m_users.query(), &Query::changed, this, &StaffPage::refresh);
    refresh();
}

const QList<StaffUser> &StaffPage::listed() const
{
    return m_model->rows();
}

StaffRowButtons *StaffPage::rowButtons(int row) const
{
    return qobject_cast<StaffRowButtons *>(
        m_table->indexWidget(m_model->index(row, kActionsColumn)));
}

ModalDialog *StaffPage::dialog() const
{
    // A dialog that has closed but is not yet deleted counts as none.
    return dialogOpen() ? m_dialog.data() : nullptr;
}

bool StaffPage::dialogOpen() const
{
    // The QPointer goes null once the dialog is deleted, and isOpen covers the time between
    // closing and deletion.
    return m_dialog && m_dialog->isOpen();
}

void StaffPage::refresh()
{
    const std::optional<QList<StaffUser>> users = m_users.value();
    // Until the users arrive, the list is empty, so both cards read 0 and the table shows loading.
    const QList<StaffUser> listed = listedUsers(users.value_or(QList<StaffUser>()));
    m_people->setValue(QString::number(listed.size()));
    m_admins->setValue(QString::number(activeAdminCount(listed)));
    m_table->setLoading(!users.has_value());
    m_model->setRows(listed);
    // The buttons are made after setRows, because they are placed on the model indexes of the new
    // rows.
    showRowButtons();
}

void StaffPage::showRowButtons()
{
    // No buttons are placed while the table reports placeholders.
    if (m_table->showsPlaceholders())
        return;
    for (int row = 0; row < m_model->rows().size(); ++row) {
        const StaffUser &user = m_model->rows().at(row);
        // New buttons are made on every refresh; setIndexWidget replaces, and Qt deletes, any
        // earlier widget at that index. The lambdas capture the user by value, so a click acts on
        // the row as it was when its buttons were built.
        auto *buttons = new StaffRowButtons(rowActions(user, m_signedInId), user.active);
        connect(buttons, &StaffRowButtons::changeRoleClicked, this, [this, user] {
            openChangeRole(user);
        });
        connect(buttons, &StaffRowButtons::resetPasswordClicked, this, [this, user] {
            openResetPassword(user);
        });
        connect(buttons, &StaffRowButtons::removeClicked, this, [this, user] { askRemove(user); });
        connect(buttons, &StaffRowButtons::toggleActiveClicked, this, [this, user] {
            toggleActive(user);
        });
        m_table->setIndexWidget(m_model->index(row, kActionsColumn), buttons);
    }
    // The busy state is applied again so that an activation already running shows on the new
    // buttons.
    refreshActivationButtons();
}

void StaffPage::refreshActivationButtons()
{
    const bool running = m_activation->pending();
    // thisRow matches the person whose change is running or last ran; setActivationBusy shows the
    // saving label only while one is running.
    const qint64 changing = m_activation->draft() ? m_activation->draft()->userId : 0;
    for (int row = 0; row < m_model->rows().size(); ++row) {
        // A row without a placed widget gives null and is skipped.
        if (StaffRowButtons *buttons = rowButtons(row))
            buttons->setActivationBusy(running, m_model->rows().at(row).id == changing);
    }
}

void StaffPage::openAddStaff()
{
    if (dialogOpen())
        return;
    auto *dialog = new AddStaffDialog(context(), this);
    // The dialog is tracked before it opens, so later open calls see it through dialogOpen.
    m_dialog = dialog;
    dialog->start();
}

void StaffPage::openChangeRole(const StaffUser &user)
{
    if (dialogOpen())
        return;
    // This dialog is opened with open() directly, with no start() step.
    m_dialog = new ChangeRoleDialog(context(), user, this);
    m_dialog->open();
}

void StaffPage::openResetPassword(const StaffUser &user)
{
    if (dialogOpen())
        return;
    auto *dialog = new ResetPasswordDialog(context(), user, this);
    m_dialog = dialog;
    dialog->start();
}

void StaffPage::askRemove(const StaffUser &user)
{
    if (dialogOpen())
        return;
    ConfirmDialog *confirm = openConfirmation(
        removeTitle(user.fullName), kRemoveText.toString(), kRemoveButton.toString(), *m_removal);
    // The removal runs on the captured user only when confirmed; the dialog then shows pending
    // until the success handler accepts it.
    connect(confirm, &ConfirmDialog::confirmed, this, [this, user] { m_removal->run(user); });
}

void StaffPage::toggleActive(const StaffUser &user)
{
    // A second toggle while one is running is dropped.
    if (m_activation->pending())
        return;
    // The new state is the opposite of the state the row showed when its buttons were built.
    const ActiveChange change{user.id, !user.active};
    // Before the holdings load, the lookup runs on an empty list.
    const qint64 holding = holdingOf(m_holdings.valueOrEmpty(), user.id);
    // A change needing no confirmation runs at once, even while another dialog is open; only the
    // confirmation path below checks dialogOpen.
    if (!deactivationNeedsConfirmation(user, holding)) {
        m_activation->run(change);
        return;
    }
    if (dialogOpen())
        return;
    ConfirmDialog *confirm = openConfirmation(deactivateTitle(user.fullName),
                                              deactivateText(holding),
                                              kDeactivateAnyway.toString(),
                                              *m_activation);
    connect(
        confirm, &ConfirmDialog::confirmed, this, [this, change] { m_activation->run(change); });
}

ConfirmDialog *StaffPage::openConfirmation(const QString &title,
                                           const QString &text,
                                           const QString &confirmLabel,
                                           ApiMutation &mutation)
{
    auto *confirm = new ConfirmDialog(
        {.title = title, .description = text, .confirmLabel = confirmLabel, .destructive = true},
        this);
    // The confirmation mirrors the mutation's pending state; Qt drops the connection when the
    // dialog is destroyed.
    connect(&mutation, &ApiMutation::pendingChanged, confirm, &ConfirmDialog::setPending);
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(confirm, &ModalDialog::closed, confirm->parentWidget(), &QObject::deleteLater);
    // Tracking the confirmation makes the other open methods refuse until it has closed.
    m_dialog = confirm;
    confirm->open();
    return confirm;
}

} // namespace tamrik

#include "moc_staffpage.cpp"
