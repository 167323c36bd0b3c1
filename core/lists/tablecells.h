#pragma once

#include "core/tone.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace tamrik {

// Cell contents a DataTable draws specially; a model returns them through the roles below.
enum TableRole {
    // A TableLink: an underlined link in the accent colour.
    TableLinkRole = Qt::UserRole + 0x100,
    // A CellBadge: a Badge inside the cell.
    CellBadgeRole,
    // headerData: width limits of a column in design pixels (int).
    ColumnMinWidthRole,
    ColumnMaxWidthRole,
    // A CellText: a text followed by a muted note and a badge.
    CellTextRole,
};

// A link inside a row; activating it goes to its target and not to the row's own action.
struct TableLink
{
    QString target;
    QString text;
};

struct CellBadge
{
    Tone tone = Tone::Neutral;
    QString text;
};

// A text in the row's colour, then, when given, a muted note and a badge; only the text is cut
// when the cell is too narrow.
struct CellText
{
    QString text;
    QString note;
    std::optional<CellBadge> badge = std::nullopt;

    // Everything the cell says, as one line.
    QString plainText() const
    {
        QString plain = text;
        if (!note.isEmpty())
            plain += QLatin1Char(' ') + note;
        if (badge)
            plain += QLatin1Char(' ') + badge->text;
        return plain;
    }
};

} // namespace tamrik

Q_DECLARE_METATYPE(tamrik::TableLink)
Q_DECLARE_METATYPE(tamrik::CellBadge)
Q_DECLARE_METATYPE(tamrik::CellText)
