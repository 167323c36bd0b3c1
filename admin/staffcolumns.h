#pragma once

#include "admin/types.h"
#include "core/lists/columnmodel.h"

namespace tamrik {

// The staff table's columns; the signed-in person's own row is marked "(you)". The last column
// has no header: the page puts each row's buttons there.
QList<Column<StaffUser>> staffColumns(qint64 signedInId);

} // namespace tamrik
