#include "customers/customerdialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/saving/apimutation.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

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
    m_notes->setTabChangesFocus(true);
    m_notes->setFixedHeight(Theme::px(72));

    auto addField = [this](const QString &name,
                           const QStringView label,
                           QWidget *control,
                           const QStringView hint = {}) {
        auto *field = new FormField(label.toString(), control, this);
        if (!hint.isEmpty())
            field->setHint(hint.toString());
        field->setObjectName(name + QStringLiteral("Field"));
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
    m_alert->setTextFormat(Qt::RichText);
    const ToneColors warning = Theme::tone(Tone::Warning);
    m_alert->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: %4px; padding: %5px;")
            .arg(warning.foreground.name(), warning.background.name(), warning.border.name())
            .arg(Theme::px(6))
            .arg(Theme::px(10)));
    m_alert->hide();
    body()->addWidget(m_alert);

    addButton(kCancelLabel.toString(), ButtonRole::Cancel)
        ->setObjectName(QStringLiteral("customerCancel"));
    m_save = addButton(kSaveLabel.toString(), ButtonRole::Primary);
    m_save->setObjectName(QStringLiteral("customerSave"));
    connect(m_save, &QPushButton::clicked, this, &CustomerDialog::save);
    for (QLineEdit *edit : {m_name, m_phone, m_email, m_location, m_idNumber}) {
        connect(edit, &QLineEdit::returnPressed, this, &CustomerDialog::save);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_fields.update(validate(draft())); });
    }

    if (m_state.isNew) {
        m_options = context.cache.watch(
            QJsonArray{QStringLiteral("parties"), QStringLiteral("options")},
            [&api = context.api] { return api.parties().options(); },
            {},
            this);
        connect(m_options, &Query::changed, this, [this] {
            if (m_saveWhenOptionsArrive && !m_options->isLoading()) {
                m_saveWhenOptionsArrive = false;
                save();
            }
        });
    }

    const bool isNew = m_state.isNew;
    const QString id = m_customer ? QString::number(m_customer->id) : QString();
    m_mutation = new ApiMutation(
        context.cache,
        context.notices,
        [&api = context.api, isNew, id](const QJsonValue &input) {
            return isNew ? api.parties().create(input.toObject())
                         : api.parties().update(id, input.toObject());
        },
        {.successText = savedNotice(isNew),
         .onSuccess =
             [this](const QJsonValue &answer) {
                 accept();
                 emit saved(Customer::fromJson(answer.toObject()));
             },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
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
    if (!m_options)
        return names;
    for (const QJsonValue &option : m_options->data().toArray())
        names.append(option.toObject().value(QStringLiteral("name")).toString());
    return names;
}

void CustomerDialog::save()
{
    if (m_mutation->pending())
        return;
    const CustomerDraft current = draft();
    // The duplicate check needs the names on record; a read that failed leaves none to compare.
    if (m_options && m_options->isLoading() && !m_state.duplicateAlertShown
        && validate(current).isEmpty()) {
        m_saveWhenOptionsArrive = true;
        return;
    }
    const SaveOutcome outcome = pressSave(m_state, current, optionNames());
    if (!m_fields.check(outcome.errors))
        return;
    if (!outcome.similarNames.isEmpty()) {
        showAlert(outcome.similarNames);
        return;
    }
    m_mutation->run(requestOf(current).toJson());
}

void CustomerDialog::showAlert(const QStringList &similarNames)
{
    m_alert->setText(QStringLiteral("<b>%1</b>%2")
                         .arg(kDuplicateAlertLead.toString().toHtmlEscaped(),
                              duplicateAlertText(similarNames).toHtmlEscaped()));
    m_alert->show();
}

} // namespace tamrik
