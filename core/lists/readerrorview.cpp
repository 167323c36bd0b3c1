/*
 * Shows a message label above a "Try again" button for a read that failed. setMessage() and
 * message() write and read the label's text. A click on the button is passed on as retryRequested,
 * so the owner can read again.
 */
#include "core/lists/readerrorview.h"

#include "core/ui/icon.h"
#include "core/ui/sizes.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

ReadErrorView::ReadErrorView(QWidget *parent)
    : QWidget(parent)
    , m_message(new QLabel(this))
{
    m_message->setProperty("textRole", "danger");
    m_message->setWordWrap(true);
    auto *retry = new QPushButton(icon(QStringLiteral("refresh")), tr("Try again"), this);
    retry->setObjectName(QStringLiteral("tryAgain"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Cosy);
    layout->addWidget(m_message);
    layout->addWidget(retry, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The clicked signal is connected straight to retryRequested, so the click is re-emitted with
    // no slot in between.
    connect(retry, &QPushButton::clicked, this, &ReadErrorView::retryRequested);
}

void ReadErrorView::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString ReadErrorView::message() const
{
    return m_message->text();
}

} // namespace tamrik

#include "moc_readerrorview.cpp"
