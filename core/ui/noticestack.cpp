/*
 * Mirrors the shared Notices list as a column of cards floating at the top right of the window.
 * Every change signal tears all the cards down and builds new ones from the visible notices. Each
 * card's close button asks Notices to dismiss that notice's id, and the change that follows
 * triggers the rebuild. The stack sits outside any layout, so an event filter on the window keeps
 * it in its corner.
 */
#include "core/ui/noticestack.h"

#include "core/saving/notices.h"
#include "core/ui/sizes.h"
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

// Design width of the stack; place() turns it into pixels at the window's zoom and caps it by the
// window's width.
constexpr int kWidth = 360;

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
    sizes::setSpacing(layout, Space::Small);
    // The position is set by hand, so the window's resizes are watched to move the stack back to
    // its corner.
    window->installEventFilter(this);
    connect(&m_notices, &Notices::changed, this, &NoticeStack::rebuild);
    rebuild();
}

void NoticeStack::rebuild()
{
    while (QLayoutItem *item = layout()->takeAt(0)) {
        // A card's own close button may be what brought us here.
        QWidget *card = item->widget();
        // The card is deleted later rather than at once, since the clicked signal may still be
        // running inside its button. Hiding and unparenting it still take it off screen and out of
        // the stack straight away.
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
        delete item;
    }
    for (const Notice &notice : m_notices.visible()) {
        auto *card = new QFrame(this);
        card->setObjectName(QStringLiteral("notice"));
        card->setProperty("tone", Theme::toneName(toneOf(notice.tone)));
        card->setAccessibleDescription(notice.text);
        auto *row = new QHBoxLayout(card);
        sizes::setMargins(row, Space::Roomy, Space::Cosy, Space::Small, Space::Cosy);
        auto *text = new QLabel(notice.text, card);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        auto *close = new QToolButton(card);
        close->setText(QStringLiteral("×"));
        close->setAccessibleName(QStringLiteral("Close"));
        close->setToolTip(QStringLiteral("Close"));
        close->setCursor(Qt::PointingHandCursor);
        // Captures the notice id, not the card, because the card is destroyed on the next rebuild.
        connect(
            close, &QToolButton::clicked, this, [this, id = notice.id] { m_notices.dismiss(id); });
        row->addWidget(text, 1);
        row->addWidget(close, 0, Qt::AlignTop);
        layout()->addWidget(card);
        card->show();
    }
    // An empty list hides the stack, so it covers nothing.
    setVisible(!m_notices.visible().isEmpty());
    place();
}

void NoticeStack::place()
{
    const int margin = sizes::px(this, Space::Large);
    // With a window 300 px wide and a 24 px margin, the width is the smaller of 360 at the current
    // zoom and 252.
    const int width = std::min(sizes::px(this, kWidth), parentWidget()->width() - 2 * margin);
    // A window narrower than two margins gives a negative width, which is held at zero.
    setFixedWidth(std::max(width, 0));
    adjustSize();
    move(parentWidget()->width() - this->width() - margin, margin);
    // Keeps the stack above any sibling added to the window after it.
    raise();
}

bool NoticeStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_noticestack.cpp"
