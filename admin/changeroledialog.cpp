/*
 * Builds a dialog that changes one person's role. A RoleChoice starts at their current role.
 * refresh disables the button while a request is pending or while the chosen role still equals the
 * starting one, and shows the saving label while pending. The change runs a mutation on the
 * person's id. Success closes the dialog with accept, and a refusal puts roleFailureText's message
 * on the field.
 */
#include "admin/changeroledialog.h"

#include "admin/rolechoice.h"
#include "admin/staffrules.h"
#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/ui/formfield.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// The server's message for the role, else the failure's own.
QString roleFailureText(const std::exception_ptr &error)
{
    // Rethrows to find the error's type. An ApiError with a non-empty role field gives that text;
    // any other ApiError, or any other exception, falls through to messageOf.
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &refused) {
        const QString forRole = refused.fields().value(QStringLiteral("role"));
        if (!forRole.isEmpty())
            return forRole;
    } catch (...) {
    }
    return messageOf(error);
}

} // namespace

ChangeRoleDialog::ChangeRoleDialog(AppContext &context, const StaffUser &user, QWidget *owner)
    : ModalDialog(owner)
    , m_user(user)
    , m_choice(new RoleChoice(this))
{
    setObjectName(QStringLiteral("changeRoleDialog"));
    setTitle(changeRoleTitle(user.fullName));
    auto *text = new QLabel(kChangeRoleText.toString(), this);
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("muted"));
    body()->addWidget(text);
    m_choice->setRole(user.role);
    m_field = m_choice->makeField(this);
    body()->addWidget(m_field);

    addButton(kCancelButton.toString(), ButtonRole::Cancel);
    m_change = addButton(kChangeRoleButton.toString(), ButtonRole::Primary);
    m_change->setObjectName(QStringLiteral("changeRoleSubmit"));

    // The id is captured by value as decimal text, so the loader does not depend on m_user.
    const QString id = QString::number(user.id);
    m_mutation = new Mutation<QString>(
        context.cache,
        context.notices,
        [&api = context.api, id](const QString &role) { return api.users().setRole(id, role); },
        {.successText = kRoleChangedNotice.toString(),
         .onSuccess = [this](const Nothing &) { accept(); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_field->setError(roleFailureText(error));
             }},
        this);
    connect(m_mutation, &ApiMutation::pendingChanged, this, &ChangeRoleDialog::refresh);
    // A new choice clears any earlier refusal shown under the field.
    connect(m_choice, &QComboBox::currentIndexChanged, this, [this] {
        m_field->setError({});
        refresh();
    });
    connect(m_change, &QPushButton::clicked, this, [this] { m_mutation->run(m_choice->role()); });
    refresh();

    // Once the dialog has closed, its parent widget is deleted later, and the dialog goes with it
    // as a child.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void ChangeRoleDialog::refresh()
{
    const bool pending = m_mutation->pending();
    m_change->setText(pending ? kSavingLabel.toString() : kChangeRoleButton.toString());
    // m_user.role stays the role the person had at opening, so choosing it again disables the
    // button.
    m_change->setEnabled(!pending && m_choice->role() != m_user.role);
}

} // namespace tamrik

#include "moc_changeroledialog.cpp"
