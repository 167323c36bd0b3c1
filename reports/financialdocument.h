#pragma once

#include "reports/financialrows.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace tamrik {

// The report as it stands on screen, from the letterhead down.
struct FinancialReportPaper
{
    QString businessName;
    QImage logo; // null: the product mark stands in
    QString periodLine;
    QList<ReportCard> cards; // none while the profit report is not there
    QString profitError;     // the profit report's failure, in place of its cards and tables
    QList<ReportTable> tables;
};

// Laid out for A4 portrait; no table is split across pages.
std::unique_ptr<QTextDocument> financialDocument(const FinancialReportPaper &paper);
// Prints the document on A4 portrait with margins of 14 mm; false when printing cannot start.
bool printFinancialDocument(QTextDocument &document, QPrinter &printer);

} // namespace tamrik
