#pragma once

#include "core/formats.h"
#include "trade/types.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QPageLayout;
class QPrinter;
class QTextDocument;

// The customer's receipt for one purchase, as the document shown on screen and printed.
namespace tamrik {

// What the receipt shows of the company settings.
struct ReceiptCompany
{
    std::optional<QString> businessName; // none until the settings are loaded
    QImage logo;                         // null when no logo is stored
    WeightUnit weightUnit = WeightUnit::Grams;

    QString displayName() const;
};

// A full page (A4, Letter) or the narrow roll of an 80 mm receipt printer.
enum class ReceiptLayout { Page, Narrow };

ReceiptLayout receiptLayoutFor(const QPageLayout &pageLayout);

std::unique_ptr<QTextDocument>
receiptDocument(const Purchase &purchase, const ReceiptCompany &company, ReceiptLayout layout);

// Prints the receipt alone, laid out for the printer's page width.
void printReceipt(const Purchase &purchase, const ReceiptCompany &company, QPrinter &printer);

} // namespace tamrik
