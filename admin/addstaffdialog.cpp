/*
 * Builds a modal dialog whose body holds two panels: a form for a new staff account, and a
 * confirmation showing the sign-in name the server returned. Submitting checks the draft against
 * the rules through m_fields, then runs a mutation that sends the request. Success empties the
 * form and switches to the confirmation; a failure is handed to m_fields to show. showForm and
 * showConfirmation each set the title, which panel shows and which of the four buttons show, so
 * every switch between the two goes through one of them.
 */
#include "admin/addstaffdialog.h"

#include "admin/rolechoice.h"
#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/sizes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// Word-wrapped label marked with the "muted" text role for styling.
QLabel *mutedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("textRole", QStringLiteral("muted"));
    return label;
}

// A vertical layout with no outer margins, so each panel lines up with the dialog body; the
// spacing comes from the shared size scale.
QVBoxLayout *column(QWidget *widget, Space spacing)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, spacing);
    return layout;
}

} // namespace

AddStaffDialog::AddStaffDialog(AppContext &context, QWidget *owner)
    : ModalDialog(owner)
    , m_form(new QWidget(this))
    , m_confirmation(new QWidget(this))
{
    setObjectName(QStringLiteral("addStaffDialog"));
    // One of the two shows at a time, and the dialog takes the size of that one.
    body()->addWidget(m_form);
    body()->addWidget(m_confirmation);

    QVBoxLayout *form = column(m_form, Space::Medium);
    form->addWidget(mutedText(kAddStaffText.toString(), m_form));
    m_fullName = new QLineEdit(m_form);
    m_fullName->setObjectName(QStringLiteral("fullName"));
    m_email = new QLineEdit(m_form);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setPlaceholderText(kEmailPlaceholder.toString());
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    m_password = new PasswordInput(m_form);
    m_password->setObjectName(QStringLiteral("password"));
    m_role = new RoleChoice(m_form);
    // The form starts on the staff role, and emptyForm resets it to the same role.
    m_role->setRole(QStringLiteral("staff"));
    // Each field is stored in m_fields under the name given here, and its object name gets the
    // suffix "Field", as "emailField".
    const auto addField = [this, form](const QString &name, FormField *field) {
        field->setObjectName(name + QStringLiteral("Field"));
        m_fields.add(name, field);
        form->addWidget(field);
    };
    addField(QStringLiteral("fullName"), new FormField(kFullNameLabel.toString(), m_fullName));
    auto *emailField = new FormField(kEmailLabel.toString(), m_email);
    emailField->setHint(kEmailHint.toString());
    addField(QStringLiteral("email"), emailField);
    addField(QStringLiteral("password"), new FormField(kPasswordLabel.toString(), m_password));
    addField(QStringLiteral("role"), m_role->makeField(m_form));

    QVBoxLayout *confirmation = column(m_confirmation, Space::Medium);
    confirmation->addWidget(mutedText(kAddedText.toString(), m_confirmation));
    auto *box = new QFrame(m_confirmation);
    box->setProperty("mutedBox", true);
    QVBoxLayout *boxLayout = column(box, Space::Tight);
    sizes::setMargins(boxLayout, Space::Medium);
    auto *heading = new QLabel(kSignInNameHeading.toString(), box);
    heading->setProperty("textRole", QStringLiteral("caption"));
    boxLayout->addWidget(heading);
    m_username = new QLabel(box);
    m_username->setObjectName(QStringLiteral("signInName"));
    m_username->setAccessibleName(kSignInNameHeading.toString());
    m_username->setProperty("weight", QStringLiteral("semibold"));
    m_username->setWordWrap(true);
    m_username->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    boxLayout->addWidget(m_username);
    confirmation->addWidget(box);

    m_cancel = ModalDialog::addButton(kCancelButton.toString(), ButtonRole::Cancel);
    m_add = ModalDialog::addButton(kAddStaffConfirm.toString(), ButtonRole::Primary);
    m_add->setObjectName(QStringLiteral("addStaffSubmit"));
    m_addAnother = ModalDialog::addButton(kAddAnotherButton.toString(), ButtonRole::Primary);
    m_addAnother->setDefault(false);
    m_done = ModalDialog::addButton(kDoneButton.toString(), ButtonRole::Primary);
    connect(m_add, &QPushButton::clicked, this, &AddStaffDialog::submit);
    connect(m_addAnother, &QPushButton::clicked, this, &AddStaffDialog::showForm);
    connect(m_done, &QPushButton::clicked, this, &ModalDialog::accept);
    // Return in any of the three text fields submits, as the Add button does. textEdited fires
    // only on the user's own edits, so the clears in emptyForm do not run the rules again on an
    // empty form.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{m_fullName, m_email, m_password}) {
        connect(edit, &QLineEdit::returnPressed, this, &AddStaffDialog::submit);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_fields.update(validate(draft())); });
    }

    // The loader holds the context's api by reference, so the context must outlive the dialog.
    // Success moves to the confirmation, and a failure goes to m_fields.showServerFields.
    m_mutation = new Mutation<NewStaffRequest, NewStaffAnswer>(
        context.cache,
        context.notices,
        [&api = context.api](const NewStaffRequest &request) {
            return api.users().create(request.toJson());
        },
        {.successText = kStaffAddedNotice.toString(),
         .onSuccess = [this](const NewStaffAnswer &added) { showConfirmation(added); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
    // Binds the Add button to the mutation's busy state, with the adding label as its busy text.
    bindBusy(*m_mutation, m_add, kAddingLabel.toString());

    // Sets the starting state; without it both panels and all four buttons would show at once.
    showForm();
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void AddStaffDialog::start()
{
    open();
    // Focus is set after open, so it lands in the dialog that is now shown.
    m_fullName->setFocus(Qt::PopupFocusReason);
}

bool AddStaffDialog::showsConfirmation() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the dialog itself is not
    // shown, as before start.
    return !m_confirmation->isHidden();
}

NewStaffDraft AddStaffDialog::draft() const
{
    return {m_fullName->text(), m_email->text(), m_password->text(), m_role->role()};
}

void AddStaffDialog::submit()
{
    // Return in a field can still reach here while a request is running. A second request is
    // dropped then, and so is any submit while the confirmation shows.
    if (m_mutation->pending() || showsConfirmation())
        return;
    const NewStaffDraft current = draft();
    // When check reports that the draft breaks a rule, nothing is sent.
    if (!m_fields.check(validate(current)))
        return;
    m_mutation->run(requestOf(current));
}

void AddStaffDialog::showForm()
{
    setTitle(kAddStaffTitle.toString());
    m_confirmation->hide();
    m_form->show();
    m_cancel->show();
    m_add->show();
    m_addAnother->hide();
    m_done->hide();
    // Add another also ends here, so the focus goes back to the first field for the next person.
    m_fullName->setFocus(Qt::OtherFocusReason);
}

void AddStaffDialog::showConfirmation(const NewStaffAnswer &added)
{
    // The form is emptied first, so Add another opens a blank form with the password masked again.
    emptyForm();
    // The title names the person from the server's answer, not from the typed draft.
    setTitle(addedTitle(added.fullName));
    m_username->setText(added.username);
    m_form->hide();
    m_confirmation->show();
    m_cancel->hide();
    m_add->hide();
    m_addAnother->show();
    m_done->show();
    m_done->setFocus(Qt::OtherFocusReason);
}

void AddStaffDialog::emptyForm()
{
    m_fullName->clear();
    m_email->clear();
    m_password->clear();
    m_password->setTextShown(false);
    m_role->setRole(QStringLiteral("staff"));
    m_fields.reset();
}

} // namespace tamrik

#include "moc_addstaffdialog.cpp"
