/*
 * Runs the aggregator dialog for both creating and editing. Each field's FormField is registered
 * under the key validate() uses. Save, and Return in any single-line edit, go through save(),
 * which validates the draft and runs one mutation. That mutation creates when no aggregator was
 * given and updates by id otherwise. Success accepts the dialog, a refusal puts the server's
 * messages beside the fields, and closing deletes the backdrop the dialog stands on.
 */
#include "stock/aggregatordialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/sizes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr int kNotesHeight = 72;

} // namespace

AggregatorDialog::AggregatorDialog(AppContext &context,
                                   std::optional<Aggregator> aggregator,
                                   QWidget *owner)
    : ModalDialog(owner)
{
    const bool isNew = !aggregator.has_value();
    setTitle(aggregatorDialogTitle(isNew));
    // A new aggregator starts from an empty draft, so every field opens blank.
    const AggregatorDraft start = aggregator ? draftOf(*aggregator) : AggregatorDraft{};

    const auto lineEdit = [this](const QString &objectName, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(objectName);
        return edit;
    };
    m_name = lineEdit(u"aggregatorName"_s, start.name);
    m_contactPerson = lineEdit(u"aggregatorContactPerson"_s, start.contactPerson);
    m_phone = lineEdit(u"aggregatorPhone"_s, start.phone);
    m_email = lineEdit(u"aggregatorEmail"_s, start.email);
    m_location = lineEdit(u"aggregatorLocation"_s, start.location);
    m_notes = new QPlainTextEdit(start.notes, this);
    m_notes->setObjectName(u"aggregatorNotes"_s);
    // Tab leaves the notes instead of typing a tab character into them.
    m_notes->setTabChangesFocus(true);
    sizes::setFixedHeight(m_notes, kNotesHeight);

    // Each field is named after its key plus "Field", for example "phoneField", and goes under
    // m_fields with that key.
    const auto addField
        = [this](const QString &name, QStringView label, QWidget *control, QStringView hint = {}) {
              auto *field = new FormField(label.toString(), control, this);
              if (!hint.isEmpty())
                  field->setHint(hint.toString());
              field->setObjectName(name + u"Field"_s);
              m_fields.add(name, field);
              body()->addWidget(field);
          };
    addField(u"name"_s, kAggregatorNameLabel, m_name, kAggregatorNameHint);
    addField(u"contactPerson"_s, kContactPersonLabel, m_contactPerson);
    addField(u"phone"_s, kAggregatorPhoneLabel, m_phone);
    addField(u"email"_s, kAggregatorEmailLabel, m_email);
    addField(u"location"_s, kAggregatorLocationLabel, m_location);
    addField(u"notes"_s, kAggregatorNotesLabel, m_notes);

    addButton(u"Cancel"_s, ButtonRole::Cancel)->setObjectName(u"aggregatorCancel"_s);
    m_save = addButton(u"Save"_s, ButtonRole::Primary);
    m_save->setObjectName(u"aggregatorSave"_s);
    connect(m_save, &QPushButton::clicked, this, &AggregatorDialog::save);
    // Notes is not in this list, so Return adds a new line there and notes errors only appear when
    // saving. textEdited reacts to typing only, not to the start text put in above.
    for (QLineEdit *edit : {m_name, m_contactPerson, m_phone, m_email, m_location}) {
        connect(edit, &QLineEdit::returnPressed, this, &AggregatorDialog::save);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_fields.update(validate(draft())); });
    }

    // Empty for a new aggregator; the lambda only uses it on the update path.
    const QString id = aggregator ? QString::number(aggregator->id) : QString();
    m_mutation = new Mutation<AggregatorRequest, Aggregator>(
        context.cache,
        context.notices,
        [&api = context.api, isNew, id](const AggregatorRequest &request) {
            return isNew ? api.aggregators().create(request.toJson())
                         : api.aggregators().update(id, request.toJson());
        },
        {.successText = aggregatorSavedNotice(isNew),
         .onSuccess = [this](const Aggregator &) { accept(); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
    bindBusy(*m_mutation, m_save, u"Saving\u2026"_s);

    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void AggregatorDialog::start()
{
    // Focus is set after open() so it lands in the visible Name field.
    open();
    m_name->setFocus(Qt::PopupFocusReason);
}

AggregatorDraft AggregatorDialog::draft() const
{
    return {m_name->text(),
            m_contactPerson->text(),
            m_phone->text(),
            m_email->text(),
            m_location->text(),
            m_notes->toPlainText()};
}

// Does nothing while a save is running. When check() fails, the messages stay on the fields and
// nothing is sent.
void AggregatorDialog::save()
{
    if (m_mutation->pending())
        return;
    const AggregatorDraft current = draft();
    if (m_fields.check(validate(current)))
        m_mutation->run(requestOf(current));
}

} // namespace tamrik

#include "moc_aggregatordialog.cpp"
