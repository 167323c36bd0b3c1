/*
 * Tells whether a company has signed off a business day, and refuses a write dated on one with a
 * 409 naming the day.
 */
#include "server/books/closeddays.h"

#include "core/formats.h"
#include "server/http/httperror.h"
#include "server/store/database.h"

namespace tamrik::server {

bool isDayClosed(Database &db, qint64 companyId, const QString &date)
{
    // left(10) keeps only the YYYY-MM-DD part, so a full timestamp matches its day; a row found
    // gives a valid value and no row an invalid one.
    return db
        .scalar(QStringLiteral("SELECT 1 FROM closed_days WHERE company_id = ? AND day = ?"),
                {companyId, date.left(10)})
        .isValid();
}

void ensureDayOpen(Database &db, qint64 companyId, const QString &date)
{
    if (isDayClosed(db, companyId, date))
        throw HttpError::conflict(
            QStringLiteral("%1 has been closed, so nothing more can be recorded on it. Reopen "
                           "the day first if this belongs to it.")
                .arg(formatDate(date.left(10))));
}

} // namespace tamrik::server
