// Prints how long a 25-row DataTable takes to lay out and paint, and what toCsv of a full export
// (100 000 rows × 12 columns) costs in time and peak memory.
#include "core/export/csv.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/tablecells.h"
#include "core/ui/appearance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace tamrik;

namespace {

// id feeds both the link target and the numeric columns; text is the link's label.
struct Row
{
    int id;
    QString text;
};

// Peak resident memory of the process so far, in MiB; -1 where not measured.
double peakMiB()
{
#ifdef Q_OS_LINUX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 204800 becomes 200.0 MiB. Being a peak it never
    // falls, so later readings minus earlier ones show how much the peak grew.
    return usage.ru_maxrss / 1024.0;
#else
    // Off Linux every reading is -1, so the printed memory figures and their differences carry no
    // information there.
    return -1;
#endif
}

QList<Column<Row>> columns()
{
    QList<Column<Row>> list;
    // The first column holds a TableLink to "/customers/<id>" labelled with the row's text.
    list.append({QStringLiteral("customer"), QStringLiteral("Customer"), [](const Row &r) {
                     return QVariant::fromValue(
                         TableLink{QStringLiteral("/customers/%1").arg(r.id), r.text});
                 }});
    // Seven more columns follow, eight in all, matching the "8 columns" in the printout; row 3 in
    // column 2 shows "GH₵ 6,234.56".
    for (int c = 1; c < 8; ++c)
        list.append(
            {QStringLiteral("c%1").arg(c),
             QStringLiteral("Column %1").arg(c),
             [c](const Row &r) { return QVariant(QStringLiteral("GH₵ %1,234.56").arg(r.id * c)); },
             true});
    return list;
}

QImage paintOnce(DataTable &table)
{
    // Width is fixed at 1200 and height comes from sizeHint so all rows are laid out; render
    // paints into the off-screen image, so no window is ever shown.
    table.resize(1200, table.sizeHint().height());
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    table.render(&image);
    return image;
}

void benchTable()
{
    QList<Row> rows;
    for (int i = 0; i < 25; ++i)
        rows.append({i, QStringLiteral("Customer with a fairly long name number %1").arg(i)});

    QElapsedTimer timer;
    timer.start();
    ColumnModel<Row> model(columns());
    DataTable table;
    table.setSourceModel(&model);
    model.setRows(rows);
    paintOnce(table);
    // This first figure covers building the model and table, loading the rows and the first paint,
    // with every cache still cold.
    const double first = timer.nsecsElapsed() / 1e6;

    // A second screen's table: the process-wide style sheet and font caches are warm now.
    timer.restart();
    double constructed = 0;
    {
        ColumnModel<Row> other(columns());
        DataTable fresh;
        fresh.setSourceModel(&other);
        other.setRows(rows);
        // Forces the style to be applied now, so "constructed" covers building and polishing but
        // not painting.
        fresh.ensurePolished();
        constructed = timer.nsecsElapsed() / 1e6;
        paintOnce(fresh);
    }
    // Read after the inner scope closes, so this figure also includes destroying fresh and other.
    const double second = timer.nsecsElapsed() / 1e6;

    // A new page of rows arriving in a table already on screen: measure, lay out, paint.
    constexpr int kRuns = 50;
    double total = 0;
    double worst = 0;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        // The same 25 rows are set again each run, so the work is re-measuring and repainting, not
        // new content.
        model.setRows(rows);
        paintOnce(table);
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("DataTable, 25 rows x 8 columns: first build, layout and paint %.2f ms (first in "
                "the process), %.2f ms (another new table, %.2f ms of it built and polished); new "
                "rows laid out and painted: mean "
                "%.2f ms, worst %.2f ms over %d runs\n",
                first,
                second,
                constructed,
                total / kRuns,
                worst,
                kRuns);
}

void benchCsv()
{
    const double before = peakMiB();
    ExportRows rows;
    // 100001 is the header plus 100000 data rows, so the list never has to regrow while it fills.
    rows.reserve(100001);
    ExportRow header;
    for (int c = 0; c < 12; ++c)
        header.append(QStringLiteral("Column %1 (GHS)").arg(c));
    rows.append(header);
    for (int r = 0; r < 100000; ++r) {
        ExportRow row;
        row.reserve(12);
        // The placeholder becomes r % 28 + 1, zero-padded to two digits: r = 0 gives "01", r = 27
        // gives "28", r = 28 gives "01" again.
        row.append(QStringLiteral("2026-03-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
        // The text contains a comma, the CSV separator, so it exercises how toCsv handles
        // separators inside a cell.
        row.append(QStringLiteral("Customer, number %1").arg(r));
        row.append(qint64(r));
        row.append(22.5);
        for (int c = 4; c < 11; ++c)
            row.append(csvMoney(qint64(r) * 1234 + c));
        // With this empty cell each row has 12: date, name, integer, double, seven money cells and
        // this one.
        row.append(ExportCell());
        rows.append(row);
    }
    const double withRows = peakMiB();
    QElapsedTimer timer;
    timer.start();
    const QString csv = toCsv(rows);
    const double ms = timer.nsecsElapsed() / 1e6;
    // after - withRows is how far toCsv alone raised the peak.
    const double after = peakMiB();
    // QString stores UTF-16, two bytes per code unit, hence size() * 2 for the text's bytes.
    std::printf("toCsv, 100000 rows x 12 columns: %.1f ms, %.1f MiB of text; peak memory %.1f MiB "
                "(%.1f MiB before the rows, %.1f MiB with the rows built, +%.1f MiB for toCsv)\n",
                ms,
                csv.size() * 2 / 1048576.0,
                after,
                before,
                withRows,
                after - withRows);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Appearance appearance;
    benchTable();
    benchCsv();
    return 0;
}
