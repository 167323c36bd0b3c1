/*
 * Formats a millisecond epoch moment as its ISO calendar date in UTC.
 */
#include "server/books/treasurydate.h"

#include <QDateTime>

namespace tamrik {

QString businessDate(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date().toString(Qt::ISODate);
}

} // namespace tamrik
