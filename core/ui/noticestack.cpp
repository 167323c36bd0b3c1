#include "core/ui/noticestack.h"

#include "core/saving/notices.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tamrik {

namespace {

Tone toneOf(NoticeTone tone)
{
    switch (tone) {
    case NoticeTone::Success:
        return Tone::Success;
    case NoticeTone::Error:
        return Tone::Danger;
    case NoticeTone::Information:
        break;
    }
    return Tone::Neutral;
}

} // namespace

NoticeStack::NoticeStack(Notices &notices, QWidget *window)
    : QWidget(window)
    , m_notices(notices)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(8));
    window->installEventFilter(this);
    connect(&m_notices, &Notices::changed, this, &NoticeStack::rebuild);
    rebuild();
}

void NoticeStack::rebuild()
{
    while (QLayoutItem *item = layout()->takeAt(0)) {
        // A card's own close button may be what brought us here.
        QWidget *card = item->widget();
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
        delete item;
    }
    for (const Notice &notice : m_notices.visible()) {
        const ToneColors colours = Theme::tone(toneOf(notice.tone));
        auto *card = new QFrame(this);
        card->setObjectName(QStringLiteral("notice"));
        card->setAccessibleDescription(notice.text);
        card->setStyleSheet(
            QStringLiteral("QFrame#notice { background: %1; border: 1px solid %2;"
                           " border-radius: %3px; }"
                           "QLabel, QToolButton { color: %4; background: transparent;"
                           " border: none; }")
                .arg(colours.background.name(),
                     colours.border.name(),
                     QString::number(Theme::px(8)),
                     colours.foreground.name()));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(Theme::px(14), Theme::px(10), Theme::px(8), Theme::px(10));
        auto *text = new QLabel(notice.text, card);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        auto *close = new QToolButton(card);
        close->setText(QStringLiteral("×"));
        close->setAccessibleName(QStringLiteral("Close"));
        close->setToolTip(QStringLiteral("Close"));
        close->setCursor(Qt::PointingHandCursor);
        connect(
            close, &QToolButton::clicked, this, [this, id = notice.id] { m_notices.dismiss(id); });
        row->addWidget(text, 1);
        row->addWidget(close, 0, Qt::AlignTop);
        layout()->addWidget(card);
        card->show();
    }
    setVisible(!m_notices.visible().isEmpty());
    place();
}

void NoticeStack::place()
{
    const int margin = Theme::px(16);
    const int width = std::min(Theme::px(360), parentWidget()->width() - 2 * margin);
    setFixedWidth(std::max(width, 0));
    adjustSize();
    move(parentWidget()->width() - this->width() - margin, margin);
    raise();
}

bool NoticeStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace tamrik
