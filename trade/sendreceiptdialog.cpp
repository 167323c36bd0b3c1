/*
 * Modal dialog that sends one purchase's receipt through a chosen channel. The channel toggle
 * drives chooseChannel, which shows the phone or the email field and sets its hint, its
 * placeholder and the button text. send runs a Mutation with the request; a success goes to
 * answered, and a failure puts an error under the field. recipientEdit and recipientField pick the
 * live field from the current channel, and both fields are emptied when the dialog closes.
 */
#include "trade/sendreceiptdialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/saving/afterfinish.h"
#include "core/saving/notices.h"
#include "core/ui/choicetoggle.h"
#include "core/ui/formfield.h"
#include "core/ui/icon.h"
#include "core/ui/theme.h"
#include "trade/receiptsend.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QString iconOf(const QString &channel)
{
    // whatsapp maps to "external", sms to "send", and every other channel to "inbox".
    if (channel == u"whatsapp"_s)
        return u"external"_s;
    return channel == u"sms"_s ? u"send"_s : u"inbox"_s;
}

} // namespace

SendReceiptDialog::SendReceiptDialog(AppContext &context,
                                     const Purchase &purchase,
                                     OpenUrl openUrl,
                                     QWidget *owner)
    : ModalDialog(owner)
    , m_context(context)
    , m_purchase(purchase)
    , m_openUrl(std::move(openUrl))
    , m_channels(new ChoiceToggle(receiptChannelLabels(), this))
    , m_phone(new QLineEdit(this))
    , m_phoneField(new FormField(u"Phone number"_s, m_phone, this))
    , m_email(new QLineEdit(this))
    , m_emailField(new FormField(u"Email address"_s, m_email, this))
{
    setObjectName(u"sendReceiptDialog"_s);
    auto *text = new QLabel(kSendDialogText.toString(), this);
    text->setWordWrap(true);
    text->setProperty("textRole", u"muted"_s);
    body()->addWidget(text);

    // The toggle was built from the same table; a channel with no button is skipped.
    for (const auto &[channel, label] : receiptChannelLabels()) {
        if (QPushButton *button = m_channels->button(channel))
            button->setIcon(icon(iconOf(channel)));
    }
    m_channels->setValue(kDefaultReceiptChannel);
    body()->addWidget(m_channels);
    connect(m_channels, &ChoiceToggle::chosen, this, &SendReceiptDialog::chooseChannel);

    m_phone->setObjectName(u"recipientPhone"_s);
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email->setObjectName(u"recipientEmail"_s);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Pressing Return in either field sends, just as the button does.
    for (QLineEdit *edit : {m_phone, m_email}) {
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::returnPressed, this, &SendReceiptDialog::send);
    }
    body()->addWidget(m_phoneField);
    body()->addWidget(m_emailField);

    addButton(u"Cancel"_s, ButtonRole::Cancel);
    // Text is left empty here; chooseChannel, reached through setPurchase at the end, sets it.
    m_send = addButton(QString(), ButtonRole::Primary);
    m_send->setObjectName(u"sendReceipt"_s);
    connect(m_send, &QPushButton::clicked, this, &SendReceiptDialog::send);

    // api is captured by reference, and the purchase id is copied at construction.
    ApiClient &api = context.api;
    const qint64 id = purchase.id;
    m_mutation = new Mutation<SendReceiptRequest, SendReceiptResult>(
        context.cache,
        context.notices,
        [&api, id](const SendReceiptRequest &request) {
            return api.purchases().sendReceipt(QString::number(id), request.toJson());
        },
        {{},
         [this](const SendReceiptResult &result) { answered(result); },
         [this](const std::exception_ptr &error) {
             recipientField()->setError(sendFailureText(error));
         }},
        this);
    // While a request is in flight the button reads "Sending…" and is disabled; send also returns
    // early while pending.
    connect(m_mutation, &ApiMutation::pendingChanged, this, [this](bool pending) {
        m_send->setText(sendButtonLabel(channel(), pending));
        m_send->setEnabled(!pending);
    });
    connect(this, &ModalDialog::closed, this, &SendReceiptDialog::clear);
    // Runs last, so the button, the fields and the mutation all exist when chooseChannel runs.
    setPurchase(purchase);
}

void SendReceiptDialog::setPurchase(const Purchase &purchase)
{
    m_purchase = purchase;
    setTitle(sendDialogTitle(purchase.partyName));
    chooseChannel();
}

QString SendReceiptDialog::channel() const
{
    return m_channels->value();
}

void SendReceiptDialog::chooseChannel()
{
    const SendField field = sendFieldOf(channel(), m_purchase.partyPhone);
    m_phoneField->setVisible(field.isPhone);
    m_emailField->setVisible(!field.isPhone);
    recipientField()->setHint(field.hint);
    recipientEdit()->setPlaceholderText(field.placeholder);
    m_phoneField->setError(QString());
    m_emailField->setError(QString());
    // m_mutation is checked because it stays null until the constructor creates it.
    m_send->setText(sendButtonLabel(channel(), m_mutation && m_mutation->pending()));
}

void SendReceiptDialog::send()
{
    // A second press while a request is in flight does nothing.
    if (m_mutation->pending())
        return;
    recipientField()->setError(QString());
    // The text comes from the field of the current channel, so a number typed before switching to
    // email is not sent.
    m_mutation->run(sendReceiptRequest(channel(), recipientEdit()->text()));
}

void SendReceiptDialog::answered(const SendReceiptResult &result)
{
    const SendOutcome outcome = outcomeOf(result);
    if (outcome.failed) {
        recipientField()->setError(outcome.fieldError);
        return;
    }
    // With no link, or no way to open one, the dialog closes with the notice at once.
    if (outcome.urlToOpen.isEmpty() || !m_openUrl) {
        finish(outcome.notice);
        return;
    }
    // Only a link the computer really opened counts as sent; otherwise another channel is a
    // click away.
    afterFinish(
        m_openUrl(outcome.urlToOpen), this, [this, notice = outcome.notice](QFuture<void> opened) {
            // On failure the dialog stays open and shows kWhatsAppNotOpened, so another channel
            // can be tried.
            if (openedWell(opened))
                finish(notice);
            else
                m_context.notices.error(kWhatsAppNotOpened.toString());
        });
}

bool SendReceiptDialog::openedWell(QFuture<void> opened)
{
    try {
        // waitForFinished rethrows an exception stored in the future, which counts as not opened;
        // a cancelled future counts as not opened as well.
        opened.waitForFinished();
    } catch (...) {
        return false;
    }
    return !opened.isCanceled();
}

void SendReceiptDialog::finish(const QString &notice)
{
    m_context.notices.success(notice);
    accept();
}

QLineEdit *SendReceiptDialog::recipientEdit() const
{
    // Any channel other than email uses the phone edit, matching the phone field that sendFieldOf
    // chooses.
    return channel() == u"email"_s ? m_email : m_phone;
}

FormField *SendReceiptDialog::recipientField() const
{
    return channel() == u"email"_s ? m_emailField : m_phoneField;
}

void SendReceiptDialog::clear()
{
    // Both fields and both errors are cleared, whichever channel was in use.
    for (QLineEdit *edit : {m_phone, m_email})
        edit->clear();
    m_phoneField->setError(QString());
    m_emailField->setError(QString());
}

} // namespace tamrik

#include "moc_sendreceiptdialog.cpp"
