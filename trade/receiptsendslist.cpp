/*
 * Widget that lists the sends of one receipt and rebuilds its rows from scratch whenever its read
 * changes. The constructor sets up a fixed heading above a separate inner layout, connects the
 * query's changed signal to refresh and calls refresh once. refresh empties the inner layout, adds
 * one row per send built from receiptSendLine, and hides the whole widget when there are no sends.
 */
#include "trade/receiptsendslist.h"

#include "core/saving/query.h"
#include "core/ui/badge.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "trade/receiptsend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

ReceiptSendsList::ReceiptSendsList(Read<QList<ReceiptSend>> read, QWidget *parent)
    : QWidget(parent)
    , m_read(std::move(read))
{
    setObjectName(u"receiptSends"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Small);
    auto *heading = new QLabel(kSendsHeading.toString(), this);
    heading->setProperty("textRole", u"section"_s);
    layout->addWidget(heading);
    // Rows go in their own layout, so refresh can empty it without touching the heading.
    m_lines = new QVBoxLayout;
    sizes::setSpacing(m_lines, Space::Small);
    layout->addLayout(m_lines);
    connect(m_read.query(), &Query::changed, this, &ReceiptSendsList::refresh);
    refresh();
}

void ReceiptSendsList::refresh()
{
    // takeAt(0) returns null once the layout is empty; deleting each row widget along with its
    // item makes every refresh start from an empty list.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Read once into a local, so the rows and the visibility at the end use the same list.
    const QList<ReceiptSend> sends = m_read.valueOrEmpty();
    for (const ReceiptSend &send : sends) {
        const ReceiptSendLine line = receiptSendLine(send);
        auto *row = new QWidget(this);
        row->setObjectName(u"receiptSendLine"_s);
        auto *grid = new QVBoxLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        sizes::setSpacing(grid, Space::Hairline);
        auto *top = new QHBoxLayout;
        sizes::setSpacing(top, Space::Small);
        top->addWidget(new Badge(line.tone, line.badge, row));
        auto *text = new QLabel(line.text, row);
        // Plain text, so names and recipients are never read as rich text.
        text->setTextFormat(Qt::PlainText);
        top->addWidget(text);
        auto *by = new QLabel(line.byLine, row);
        by->setTextFormat(Qt::PlainText);
        by->setProperty("textRole", u"muted"_s);
        top->addWidget(by);
        top->addStretch();
        grid->addLayout(top);
        // The error line is added only when there is one, and it wraps under the badge row.
        if (!line.error.isEmpty()) {
            auto *error = new QLabel(line.error, row);
            error->setTextFormat(Qt::PlainText);
            error->setWordWrap(true);
            error->setProperty("textTone", u"danger"_s);
            grid->addWidget(error);
        }
        m_lines->addWidget(row);
    }
    // With no sends, the heading hides too.
    setVisible(!sends.isEmpty());
}

} // namespace tamrik

#include "moc_receiptsendslist.cpp"
