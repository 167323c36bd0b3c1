#pragma once

#include "core/saving/read.h"
#include "trade/types.h"

#include <QWidget>

class QVBoxLayout;

namespace tamrik {

// "Sent to the customer" under the receipt on screen: one line per send, failed ones with their
// error; hidden while the purchase has none.
class ReceiptSendsList final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiptSendsList)

public:
    explicit ReceiptSendsList(Read<QList<ReceiptSend>> read, QWidget *parent = nullptr);

private:
    void refresh();

    Read<QList<ReceiptSend>> m_read;
    QVBoxLayout *m_lines;
};

} // namespace tamrik
