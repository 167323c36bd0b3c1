#pragma once

#include "customers/types.h"

#include <QImage>
#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

// The customer's statement and the payment reminder, as the documents shown on screen and
// printed.
namespace tamrik {

// The company as it heads the printed documents; the name is empty until the settings are loaded.
struct StatementCompany
{
    QString businessName;
    QImage logo; // null: the product mark stands in
};

// On screen the statement opens with its own heading and explanation; on paper with the
// letterhead, the customer and the period.
enum class StatementMedium { Screen, Paper };

std::unique_ptr<QTextDocument> statementDocument(const Statement &statement,
                                                 const StatementCompany &company,
                                                 StatementMedium medium);

// Only for a statement whose closing balance is below 0: the amount the customer owes, the latest
// money paid to them, and thanks.
std::unique_ptr<QTextDocument> reminderDocument(const Statement &statement,
                                                const StatementCompany &company);

// Lays the document out on the printer's page and prints it; false when printing cannot start.
bool printOnPage(QTextDocument &document, QPrinter &printer);

} // namespace tamrik
