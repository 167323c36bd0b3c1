#pragma once

#include "core/saving/mutation.h"
#include "core/ui/modaldialog.h"
#include "trade/types.h"

#include <QFuture>

#include <functional>

class QLineEdit;
class QPushButton;

namespace tamrik {

class ChoiceToggle;
class FormField;
struct AppContext;

// Hands an address to the system to open (the host's "Open in browser").
using OpenUrl = std::function<QFuture<void>(const QString &address)>;

// "Send the receipt to …": WhatsApp, text message or e-mail, through the company server; for
// WhatsApp the server's link is opened so the user presses send there.
class SendReceiptDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SendReceiptDialog)

public:
    SendReceiptDialog(AppContext &context,
                      const Purchase &purchase,
                      OpenUrl openUrl,
                      QWidget *owner);

    void setPurchase(const Purchase &purchase);
    QString channel() const;
    // The field of the chosen channel: the phone number, or the e-mail address.
    QLineEdit *recipientEdit() const;
    FormField *recipientField() const;
    QPushButton *sendButton() const { return m_send; }

private:
    void chooseChannel();
    void send();
    void answered(const SendReceiptResult &result);
    static bool openedWell(QFuture<void> opened);
    void finish(const QString &notice);
    void clear();

    AppContext &m_context;
    Purchase m_purchase;
    OpenUrl m_openUrl;
    ChoiceToggle *m_channels;
    QLineEdit *m_phone;
    FormField *m_phoneField;
    QLineEdit *m_email;
    FormField *m_emailField;
    QPushButton *m_send = nullptr;
    Mutation<SendReceiptRequest, SendReceiptResult> *m_mutation = nullptr;
};

} // namespace tamrik
