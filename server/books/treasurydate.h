#pragma once

#include <QString>

namespace tamrik {

// The calendar date (YYYY-MM-DD) of a moment in Accra, which keeps UTC all year: the business
// day of a record.
QString businessDate(qint64 ms);

} // namespace tamrik
