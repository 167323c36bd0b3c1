/*
 * Keeps a capped list of visible notices, each with a fresh id, and removes each when its timer
 * fires or when newer ones push it out.
 */
#include "core/saving/notices.h"

#include <QTimer>

#include <algorithm>

namespace tamrik {

Notices::Notices(QObject *parent)
    : QObject(parent)
{}

void Notices::show(NoticeTone tone, const QString &text)
{
    const Notice notice{m_nextId++, tone, text};
    m_visible.append(notice);
    // With three visible, a fourth drops the oldest.
    while (m_visible.size() > kMaxVisible)
        m_visible.removeFirst();
    // The timer dismisses by id, so a notice already pushed out is simply not found and no change
    // is emitted.
    QTimer::singleShot(kLifetime, this, [this, id = notice.id] { dismiss(id); });
    emit shown(notice);
    emit changed();
}

void Notices::dismiss(int id)
{
    const auto removed = m_visible.removeIf([id](const Notice &notice) { return notice.id == id; });
    if (removed > 0)
        emit changed();
}

} // namespace tamrik

#include "moc_notices.cpp"
