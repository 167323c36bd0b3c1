#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <variant>

namespace tamrik {

// One cell of an export: missing, text, or a number. Money is written as text through csvMoney.
using ExportCell = std::variant<std::monostate, QString, qint64, double>;
using ExportRow = QList<ExportCell>;
// The first row is the header row.
using ExportRows = QList<ExportRow>;

// Missing gives the empty text; numbers their shortest exact decimal form.
QString cellText(const ExportCell &cell);

// An optional minus, then digits and commas (at least one), then optionally a point and
// digits: the cells a printed table right-aligns. The text is trimmed first.
bool isNumericText(QStringView text);

} // namespace tamrik
