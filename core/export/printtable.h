#pragma once

#include "core/export/exportrows.h"

#include <QDateTime>

#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tamrik {

// The error notice when no print can be started.
QString printingUnavailableText();

// The table document: business name and title at the left, "Printed …" and the row count at the
// right over a 2 px rule, then the rows with the header row repeated on every page. Text is
// inserted as plain text, never read as markup. Laid out for an A4 landscape page.
std::unique_ptr<QTextDocument> tableDocument(const QString &title,
                                             const QString &businessName,
                                             const ExportRows &rows,
                                             const QDateTime &printedAt);

// A4 landscape with margins of 14 mm top and bottom and 12 mm left and right.
void setUpTablePage(QPrinter &printer);
// Prints the document on an already chosen printer (or PDF file). False when it cannot start.
bool printDocument(QTextDocument &document, QPrinter &printer);

enum class PrintOutcome { Printed, Cancelled, Unavailable };

// Offers the rows to the system print dialog (which can also save a PDF).
PrintOutcome printTable(const QString &title,
                        const QString &businessName,
                        const ExportRows &rows,
                        QWidget *parent);

} // namespace tamrik
