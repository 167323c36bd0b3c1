#pragma once

#include "core/tone.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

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
    // A CellParts: an icon, text, muted text and badges in one cell.
    CellPartsRole,
    // A CellTextStyle for a cell's text.
    CellTextStyleRole,
};

// A plain cell's text: bold (a total) or struck through (a voided record).
enum class CellTextStyle { Plain, Bold, StruckThrough };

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

// A cell of several pieces in a row: an optional icon in its colour (none: muted), the text, a
// muted text after it, then badges.
struct CellParts
{
    QString icon = {};
    QColor iconColor = {};
    QString text = {};
    QString mutedText = {};
    QList<CellBadge> badges = {};
};

} // namespace tamrik

Q_DECLARE_METATYPE(tamrik::TableLink)
Q_DECLARE_METATYPE(tamrik::CellBadge)
Q_DECLARE_METATYPE(tamrik::CellParts)
Q_DECLARE_METATYPE(tamrik::CellTextStyle)
