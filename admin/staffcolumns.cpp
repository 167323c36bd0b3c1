/*
 * Defines the staff table's columns, each as a key, a header and a cell function over one
 * StaffUser.
 */
#include "admin/staffcolumns.h"

#include "admin/staffrules.h"
#include "core/roles.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Room for a row's four small buttons, in design pixels; a narrower table scrolls sideways.
constexpr int kActionsWidth = 416;

QVariant roleCell(const StaffUser &user)
{
    // Only the admin role gets a gold badge; other roles show their plain label, or the raw code
    // when no label is known.
    if (user.role == "admin"_L1)
        return QVariant::fromValue(CellBadge{Tone::Gold, *labelOf(roleLabels(), user.role)});
    return labelOf(roleLabels(), user.role).value_or(user.role);
}

QVariant statusCell(const StaffUser &user)
{
    // The status is always a badge: a success tone for active people and a neutral one otherwise.
    return QVariant::fromValue(user.active
                                   ? CellBadge{Tone::Success, kActiveBadge.toString()}
                                   : CellBadge{Tone::Neutral, kDeactivatedBadge.toString()});
}

} // namespace

QList<Column<StaffUser>> staffColumns(qint64 signedInId)
{
    // The column order matters: actions comes fifth, at index 4, which the staff page's
    // kActionsColumn uses to place each row's buttons with setIndexWidget. The cell itself holds
    // no data.
    return {
        {u"name"_s,
         u"Name"_s,
         [signedInId](const StaffUser &user) {
             // The signed-in person's row carries the muted note; every other row gets an empty
             // one.
             return QVariant::fromValue(
                 CellParts{.text = user.fullName,
                           .mutedText = user.id == signedInId ? kYouNote.toString() : QString()});
         }},
        {u"username"_s,
         u"Sign-in name"_s,
         [](const StaffUser &user) {
             return QVariant(user.username);
         }},
        {u"role"_s, u"Role"_s, &roleCell},
        {u"status"_s, u"Status"_s, &statusCell},
        {.key = u"actions"_s,
         .header = QString(),
         .cell = [](const StaffUser &) { return QVariant(); },
         .right = true,
         .minWidth = kActionsWidth},
    };
}

} // namespace tamrik
