/*
 * Builds the modal dialog that adds or edits a customer: six fields, a hidden duplicate alert,
 * Cancel and Save. Save collects a draft and runs it through pressSave for the rules and, for a
 * new customer, the duplicate check against the customer options; a press that finds similar names
 * only raises the alert, and the next valid press sends. The request goes through a Mutation that
 * creates or updates by id, then closes the dialog and emits saved, or shows the server's field
 * messages on failure. A valid press made while the options are still loading waits until they
 * arrive.
 */
#include "customers/customerdialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/saving/query.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/sizes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

constexpr int kNotesHeight = 72;

QLineEdit *lineEdit(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

} // namespace

CustomerDialog::CustomerDialog(AppContext &context,
                               std::optional<Customer> customer,
                               QWidget *owner)
    : ModalDialog(owner)
    , m_context(context)
    , m_customer(std::move(customer))
{
    // With no customer given the dialog adds one, and the fields start from an empty
    // CustomerDraft.
    m_state.isNew = !m_customer.has_value();
    setTitle(customerDialogTitle(m_state.isNew));
    const CustomerDraft start = m_customer ? draftOf(*m_customer) : CustomerDraft{};

    m_name = lineEdit(QStringLiteral("customerName"), start.name, this);
    m_phone = lineEdit(QStringLiteral("customerPhone"), start.phone, this);
    m_email = lineEdit(QStringLiteral("customerEmail"), start.email, this);
    m_location = lineEdit(QStringLiteral("customerLocation"), start.location, this);
    m_idNumber = lineEdit(QStringLiteral("customerIdNumber"), start.idNumber, this);
    m_notes = new QPlainTextEdit(start.notes, this);
    m_notes->setObjectName(QStringLiteral("customerNotes"));
    // Tab moves on from the notes box instead of typing a tab, keeping keyboard order through the
    // form.
    m_notes->setTabChangesFocus(true);
    sizes::setFixedHeight(m_notes, kNotesHeight);

    auto addField = [this](const QString &name,
                           const QStringView label,
                           QWidget *control,
                           const QStringView hint = {}) {
        auto *field = new FormField(label.toString(), control, this);
        if (!hint.isEmpty())
            field->setHint(hint.toString());
        field->setObjectName(name + QStringLiteral("Field"));
        // Registered under its name so m_fields can place rule and server messages under the
        // matching field.
        m_fields.add(name, field);
        body()->addWidget(field);
    };
    addField(QStringLiteral("name"), kNameLabel, m_name);
    addField(QStringLiteral("phone"), kPhoneLabel, m_phone, kPhoneHint);
    addField(QStringLiteral("email"), kEmailLabel, m_email);
    addField(QStringLiteral("location"), kLocationLabel, m_location);
    addField(QStringLiteral("idNumber"), kIdNumberLabel, m_idNumber, kIdNumberHint);
    addField(QStringLiteral("notes"), kNotesLabel, m_notes);

    m_alert = new QLabel(this);
    m_alert->setObjectName(QStringLiteral("duplicateAlert"));
    m_alert->setAccessibleName(QStringLiteral("Alert"));
    m_alert->setWordWrap(true);
    // Rich text lets showAlert put the lead in bold; both parts are HTML-escaped there, so a
    // customer name cannot add markup.
    m_alert->setTextFormat(Qt::RichText);
    m_alert->setProperty("toneBox", QStringLiteral("warning"));
    // Hidden until a save finds similar names.
    m_alert->hide();
    body()->addWidget(m_alert);

    addButton(kCancelLabel.toString(), ButtonRole::Cancel)
        ->setObjectName(QStringLiteral("customerCancel"));
    m_save = addButton(kSaveLabel.toString(), ButtonRole::Primary);
    m_save->setObjectName(QStringLiteral("customerSave"));
    connect(m_save, &QPushButton::clicked, this, &CustomerDialog::save);
    // Return in any single-line field saves; the notes box is not in this list, so it neither
    // saves on Return nor revalidates as it is edited.
    for (QLineEdit *edit : {m_name, m_phone, m_email, m_location, m_idNumber}) {
        connect(edit, &QLineEdit::returnPressed, this, &CustomerDialog::save);
        // Each edit checks the whole draft again and updates every field's message.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_fields.update(validate(draft())); });
    }

    // Only a new customer is checked for duplicates, so only then are the options read; for an
    // edit m_options stays empty.
    if (m_state.isNew) {
        m_options = corereads::partyOptions(context.cache, context.api, this);
        connect(m_options.query(), &Query::changed, this, [this] {
            // Resumes a waiting save once the read stops loading, whether it brought names or
            // failed.
            if (m_saveWhenOptionsArrive && !m_options->isLoading()) {
                m_saveWhenOptionsArrive = false;
                save();
            }
        });
    }

    const bool isNew = m_state.isNew;
    // The id is captured as text for the PUT; for a new customer it stays empty and the create
    // path ignores it.
    const QString id = m_customer ? QString::number(m_customer->id) : QString();
    m_mutation = new Mutation<CustomerRequest, Customer>(
        context.cache,
        context.notices,
        [&api = context.api, isNew, id](const CustomerRequest &request) {
            return isNew ? api.parties().create(request.toJson())
                         : api.parties().update(id, request.toJson());
        },
        {.successText = savedNotice(isNew),
         .onSuccess =
             [this](const Customer &customer) {
                 // accept closes the dialog before saved is emitted.
                 accept();
                 emit saved(customer);
             },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
    // Save shows the saving label and stays busy while the request is pending.
    bindBusy(*m_mutation, m_save, kSavingLabel.toString());

    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void CustomerDialog::start()
{
    open();
    m_name->setFocus(Qt::PopupFocusReason);
}

CustomerDraft CustomerDialog::draft() const
{
    return {m_name->text(),
            m_phone->text(),
            m_email->text(),
            m_location->text(),
            m_idNumber->text(),
            m_notes->toPlainText()};
}

QStringList CustomerDialog::optionNames() const
{
    QStringList names;
    // With no options read, as when editing, the list is empty and no similar names can be found.
    if (!m_options)
        return names;
    for (const PartyOption &option : m_options.valueOrEmpty())
        names.append(option.name);
    return names;
}

void CustomerDialog::save()
{
    // A press while the request is running is ignored, so one request is in flight at a time.
    if (m_mutation->pending())
        return;
    const CustomerDraft current = draft();
    // The duplicate check needs the names on record; a read that failed leaves none to compare.
    if (m_options && m_options->isLoading() && !m_state.duplicateAlertShown
        && validate(current).isEmpty()) {
        // Only a valid draft waits, and not once the alert shows: invalid input still gets its
        // messages at once, and a press after the alert sends without needing the names.
        m_saveWhenOptionsArrive = true;
        return;
    }
    const SaveOutcome outcome = pressSave(m_state, current, optionNames());
    // Stops here when the rules give any message.
    if (!m_fields.check(outcome.errors))
        return;
    // pressSave has already marked the alert as shown, so the next valid press skips the check and
    // sends.
    if (!outcome.similarNames.isEmpty()) {
        showAlert(outcome.similarNames);
        return;
    }
    // requestOf trims every field before sending.
    m_mutation->run(requestOf(current));
}

void CustomerDialog::showAlert(const QStringList &similarNames)
{
    m_alert->setText(QStringLiteral("<b>%1</b>%2")
                         .arg(kDuplicateAlertLead.toString().toHtmlEscaped(),
                              duplicateAlertText(similarNames).toHtmlEscaped()));
    m_alert->show();
}

} // namespace tamrik

#include "moc_customerdialog.cpp"
