/*
 * Builds CSV text from export rows. toCsv walks the rows and their cells, and appendCell turns
 * each cell into text, guards text cells that a spreadsheet would run as formulas, and quotes the
 * cell when needed. csvDocument prepends the byte order mark, and csvMoney writes pesewas as plain
 * cedis.
 */
#include "core/export/csv.h"

namespace tamrik {

namespace {

bool isPlainNumber(QStringView text)
{
    // A leading plus is dropped, so "+5" counts as a plain number. Surrounding spaces make text
    // not plain: "-5 " gets the apostrophe, while "-1,200.50" is left as it is.
    if (text.startsWith(u'+'))
        text = text.mid(1);
    return text == text.trimmed() && isNumericText(text);
}

bool runsAsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    const bool risky = first == u'=' || first == u'+' || first == u'-' || first == u'@'
                       || first == u'\t' || first == u'\r';
    return risky && !isPlainNumber(text);
}

void appendCell(QString &out, const ExportCell &cell)
{
    QString text = cellText(cell);
    // Only text cells are guarded, so a qint64 of -5 is written as -5. The apostrophe goes in
    // before quoting, so it ends up inside the quotes.
    if (std::holds_alternative<QString>(cell) && runsAsFormula(text))
        text.prepend(u'\'');
    const bool quoted = text.contains(u'"') || text.contains(u',') || text.contains(u'\n')
                        || text.contains(u'\r');
    if (!quoted) {
        out += text;
        return;
    }
    out += u'"';
    out += text.replace(u'"', QStringLiteral("\"\""));
    out += u'"';
}

} // namespace

QString toCsv(const ExportRows &rows)
{
    QString out;
    qsizetype estimate = 0;
    if (!rows.isEmpty())
        estimate = rows.size() * (rows.constFirst().size() * 12 + 2);
    out.reserve(estimate);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += QStringLiteral("\r\n");
        const ExportRow &row = rows[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += u',';
            appendCell(out, row[c]);
        }
    }
    return out;
}

QString csvMoney(qint64 pesewas)
{
    // Negating in unsigned arithmetic keeps the lowest qint64 representable. For -5, the magnitude
    // is 5 and the cents are "05", so the result is "-0.05".
    const quint64 magnitude = pesewas < 0 ? 0 - quint64(pesewas) : quint64(pesewas);
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (pesewas < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.'
           + cents;
}

QString csvDocument(const ExportRows &rows)
{
    return QChar(0xFEFF) + toCsv(rows);
}

} // namespace tamrik
