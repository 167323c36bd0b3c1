#include "trade/receiptsendslist.h"

#include "core/saving/query.h"
#include "core/ui/badge.h"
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
    layout->setSpacing(Theme::px(8));
    auto *heading = new QLabel(kSendsHeading.toString(), this);
    heading->setProperty("textRole", u"section"_s);
    layout->addWidget(heading);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(Theme::px(8));
    layout->addLayout(m_lines);
    connect(m_read.query(), &Query::changed, this, &ReceiptSendsList::refresh);
    refresh();
}

void ReceiptSendsList::refresh()
{
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<ReceiptSend> sends = m_read.valueOrEmpty();
    for (const ReceiptSend &send : sends) {
        const ReceiptSendLine line = receiptSendLine(send);
        auto *row = new QWidget(this);
        row->setObjectName(u"receiptSendLine"_s);
        auto *grid = new QVBoxLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(Theme::px(2));
        auto *top = new QHBoxLayout;
        top->setSpacing(Theme::px(8));
        top->addWidget(new Badge(line.tone, line.badge, row));
        auto *text = new QLabel(line.text, row);
        text->setTextFormat(Qt::PlainText);
        top->addWidget(text);
        auto *by = new QLabel(line.byLine, row);
        by->setTextFormat(Qt::PlainText);
        by->setProperty("textRole", u"muted"_s);
        top->addWidget(by);
        top->addStretch();
        grid->addLayout(top);
        if (!line.error.isEmpty()) {
            auto *error = new QLabel(line.error, row);
            error->setTextFormat(Qt::PlainText);
            error->setWordWrap(true);
            error->setStyleSheet(u"color: %1;"_s.arg(Theme::tone(Tone::Danger).foreground.name()));
            grid->addWidget(error);
        }
        m_lines->addWidget(row);
    }
    setVisible(!sends.isEmpty());
}

} // namespace tamrik
