#pragma once

#include "core/lists/columnmodel.h"
#include "reports/activitytypes.h"

namespace tamrik {

// "Date" (the moment in local time), "User", "Action" (in words) and "Record".
QList<Column<ActivityEntry>> activityColumns();

} // namespace tamrik
