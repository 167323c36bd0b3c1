#pragma once

#include "core/tone.h"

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
    // true: the cell's text is struck through (a voided amount).
    CellStruckRole,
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

} // namespace tamrik

Q_DECLARE_METATYPE(tamrik::TableLink)
Q_DECLARE_METATYPE(tamrik::CellBadge)
