#pragma once

#include "admin/types.h"
#include "core/lists/columnmodel.h"

namespace tamrik {

// The columns of the saved copies list.
QList<Column<BackupCopy>> backupColumns();

} // namespace tamrik
