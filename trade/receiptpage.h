#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "trade/receiptdocument.h"
#include "trade/sendreceiptdialog.h"

#include <QPointer>
#include <QTextEdit>

#include <optional>

class QPushButton;

namespace tamrik {

class Letterhead;
class QueryState;

// One purchase as the customer's receipt: the document on screen, printed alone, sent to the
// customer, with the list of sends under it.
class ReceiptPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiptPage)

public:
    ReceiptPage(AppContext &context,
                const RouteMatch &match,
                OpenUrl openUrl,
                QWidget *parent = nullptr);

    // The receipt alone, laid out for the printer's page width; false until it has loaded.
    bool printDocument(QPrinter &printer) override;

    std::optional<Purchase> purchase() const;
    ReceiptCompany company() const;
    // The document on screen; none until the purchase has loaded.
    QTextEdit *documentView() const { return m_view; }
    QueryState *state() const { return m_state; }
    SendReceiptDialog *sendDialog() const { return m_sendDialog; }

private:
    QWidget *buildReceipt(const QJsonValue &data, QWidget *parent);
    void showDocument();
    void refreshActions();
    void print();
    void openSend();

    QString m_id;
    OpenUrl m_openUrl;
    Read<Purchase> m_purchase;
    Letterhead *m_letterhead;
    Read<QList<ReceiptSend>> m_sends;
    QueryState *m_state = nullptr;
    QPointer<QTextEdit> m_view;
    QPushButton *m_send = nullptr;
    QPushButton *m_print = nullptr;
    QPointer<SendReceiptDialog> m_sendDialog;
};

} // namespace tamrik
