/*
 * Looks up a status code with statusLabel to get its tone and text, so that a standalone badge and
 * a table cell show the same status in the same way.
 */
#include "core/ui/statusbadge.h"

#include "core/roles.h"

namespace tamrik {

StatusBadge::StatusBadge(const QString &status, QWidget *parent)
    : Badge(Tone::Neutral, {}, parent)
{
    setStatus(status);
}

void StatusBadge::setStatus(const QString &status)
{
    const CellBadge badge = cell(status);
    setTone(badge.tone);
    setText(badge.text);
}

CellBadge StatusBadge::cell(const QString &status)
{
    const StatusLabel label = statusLabel(status);
    return {label.tone, label.label};
}

} // namespace tamrik

#include "moc_statusbadge.cpp"
