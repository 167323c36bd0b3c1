/*
 * Turns an export file name into a heading. It strips a trailing .csv in any case, turns each run
 * of dashes or underscores into one space, trims, and capitalises only the first letter:
 * "gold__sales-Q1.CSV" gives "Gold sales Q1".
 */
#include "core/export/exporttitle.h"

#include <QRegularExpression>

namespace tamrik {

QString titleFromFileName(const QString &fileName)
{
    static const QRegularExpression csvEnd(QStringLiteral("\\.csv$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[-_]+"));
    QString title = fileName;
    title.remove(csvEnd);
    title.replace(separators, QStringLiteral(" "));
    title = title.trimmed();
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

} // namespace tamrik
