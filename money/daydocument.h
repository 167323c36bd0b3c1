#pragma once

#include "money/daytypes.h"

#include <QImage>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace tamrik {

// The head of a printed day-end summary: the company's logo (none: the brand mark), its name,
// the document's title and, once closed, who closed it and when.
struct DayLetterhead
{
    QString businessName;
    QImage logo;
    QString title;
    QString closedBy; // empty while open
};

// The printed summaries: the letterhead, the cards, the readings, the money table, the checks,
// and the margin and money held (company) or the money in the person's hands (own view).
std::unique_ptr<QTextDocument>
companyDayDocument(const DaySummary &day, const DayLetterhead &head, const QString &today);
std::unique_ptr<QTextDocument>
ownDayDocument(const OwnDaySummary &day, const DayLetterhead &head, const QString &today);

// Prints a summary on A4 portrait with margins of 14 mm. False when printing cannot start.
bool printDayDocument(QTextDocument &document, QPrinter &printer);

// "Closed by Ama Owusu, 4 March 2026, 18:02".
QString letterheadClosedLine(const DayClose &close);

} // namespace tamrik
