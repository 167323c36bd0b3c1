// Every list, export and figure piece with sample data, to judge the visual language at a glance.
#include "core/api/apierror.h"
#include "core/export/exportbutton.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/karatfilter.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/lists/rangeselect.h"
#include "core/lists/readsource.h"
#include "core/lists/recordedbyfilter.h"
#include "core/ui/appearance.h"
#include "core/ui/badge.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/statusbadge.h"
#include "core/ui/theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace tamrik;

namespace {

// A ReadSource that is never loading and always answers with the value and error given at
// construction, so widgets that watch a read can be shown in a settled state; refetch does
// nothing.
class SampleRead final : public ReadSource
{
public:
    SampleRead(QJsonValue data, std::exception_ptr error, QObject *parent)
        : ReadSource(parent)
        , m_data(std::move(data))
        , m_error(std::move(error))
    {}
    QJsonValue data() const override { return m_data; }
    std::exception_ptr error() const override { return m_error; }
    bool isLoading() const override { return false; }
    void refetch() override {}

private:
    QJsonValue m_data;
    std::exception_ptr m_error;
};

// One gallery row, with every figure already formatted as display text rather than held as a
// number.
struct Purchase
{
    QString reference;
    QString date;
    // Used only to build the target of the customer column's link.
    int customerId;
    QString customer;
    QString karat;
    QString weight;
    QString amount;
    QString status;
};

QList<Purchase> samplePurchases()
{
    // The sample rows include a long name with non-ASCII letters, unrefined gold, a 1,000 g weight
    // and four different statuses, so wide and unusual values show up in the table.
    return {
        {"R-000124", "15 Dec 2026", 3, "Ama Owusu", "22K", "12.47 g", "GH₵ 14,280.00", "paid"},
        {"R-000123",
         "15 Dec 2026",
         8,
         "Kwabena Ɔdɔm Asante-Boakye of Obuasi Gold Traders",
         "21.5K",
         "8.20 g",
         "GH₵ 9,120.50",
         "part_paid"},
        {"R-000122",
         "14 Dec 2026",
         5,
         "Efua Mensah",
         "Unrefined",
         "30.00 g",
         "GH₵ 31,500.00",
         "unpaid"},
        {"R-000121", "14 Dec 2026", 2, "Kofi Boateng", "23K", "4.05 g", "GH₵ 4,870.25", "paid"},
        {"R-000120",
         "13 Dec 2026",
         9,
         "Yaw Darko",
         "22K",
         "1,000.00 g",
         "GH₵ 1,140,000.00",
         "void"},
        {"R-000119", "12 Dec 2026", 3, "Ama Owusu", "20K", "6.61 g", "GH₵ 6,942.00", "paid"},
    };
}

// Each column is a key, a heading and a getter that turns a row into its cell value; only weight
// and amount pass the extra true flag.
QList<Column<Purchase>> purchaseColumns()
{
    return {
        {"reference",
         "Receipt",
         [](const Purchase &p) {
             return QVariant(p.reference);
         }},
        {"date",
         "Date",
         [](const Purchase &p) {
             return QVariant(p.date);
         }},
        {"customer",
         "Customer",
         [](const Purchase &p) {
             // The customer cell carries a TableLink whose target is /customers/ followed by the
             // id, for example /customers/3 for Ama Owusu, with the customer's name as its text.
             return QVariant::fromValue(
                 TableLink{QStringLiteral("/customers/%1").arg(p.customerId), p.customer});
         }},
        {"karat",
         "Karat",
         [](const Purchase &p) {
             return QVariant(p.karat);
         }},
        {"weight", "Weight", [](const Purchase &p) { return QVariant(p.weight); }, true},
        {"amount", "Amount", [](const Purchase &p) { return QVariant(p.amount); }, true},
        {"status",
         "Status",
         [](const Purchase &p) {
             // The status text goes through StatusBadge::cell, so the table gets a badge value
             // rather than plain text.
             return QVariant::fromValue(StatusBadge::cell(p.status));
         }},
    };
}

// Returns a future that is already finished: the promise is started, given its one result and
// finished before it returns, so an export can read the rows at once. The first row is the header,
// and each sample purchase adds one row of four cells.
QFuture<ExportRows> sampleExport()
{
    QPromise<ExportRows> promise;
    promise.start();
    ExportRows rows = {{"Receipt", "Date", "Customer", "Amount (GHS)"}};
    for (const Purchase &p : samplePurchases())
        rows.append({p.reference, p.date, p.customer, p.amount});
    promise.addResult(rows);
    promise.finish();
    return promise.future();
}

QWidget *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("textRole", "section");
    return label;
}

// Four stat cards in one grid; the first carries an icon-only refresh button as its action, and
// the last two are given warning and success tones.
QWidget *figures()
{
    auto *grid = new StatGrid;
    auto *vault = new StatCard("Cash in vault", "GH₵ 248,310.00", "Counted 15 Dec 2026, 08:02");
    auto *refresh = new QPushButton(icon("refresh"), {});
    refresh->setProperty("variant", "icon");
    refresh->setToolTip("Refresh data");
    vault->setAction(refresh);
    grid->addCard(vault);
    auto *bought = new StatCard("Gold bought today", "312.48 g", "14 purchases");
    grid->addCard(bought);
    auto *owed = new StatCard("We owe customers", "GH₵ 18,240.00", "6 creditors");
    owed->setTone(Tone::Warning);
    grid->addCard(owed);
    auto *margin = new StatCard("Margin this month", "GH₵ 42,905.75", "Up from GH₵ 38,110.00");
    margin->setTone(Tone::Success);
    grid->addCard(margin);
    return grid;
}

// A list panel with every piece in use: a small export button, search, date range, karat and
// recorded-by filters, and the six sample rows, with setTotal(56) and setPaging(1, 6) for the
// footer.
QWidget *purchasesPanel(QObject *owner)
{
    auto *panel = new ListPanel("Recent purchases");
    panel->setDescription("Every purchase recorded at the counter, newest first.");
    auto *exportButton = new ExportButton("gold-purchases.csv", sampleExport);
    exportButton->setSmall(true);
    panel->addAction(exportButton);
    panel->enableSearch("Search receipt or customer");
    panel->addFilter(new RangeSelect);
    panel->addFilter(new KaratFilter);
    // The recorded-by filter reads its users from a SampleRead holding two entries; the read is
    // parented to owner rather than the panel, and the lambda hands back that same pointer on
    // every call.
    auto *users = new SampleRead(QJsonArray{QJsonObject{{"id", 1}, {"fullName", "Akosua Frimpong"}},
                                            QJsonObject{{"id", 2}, {"fullName", "Kojo Antwi"}}},
                                 {},
                                 owner);
    panel->addFilter(new RecordedByFilter(true, [users] { return users; }));
    // Parented to the panel, so the model is deleted along with it.
    auto *model = new ColumnModel<Purchase>(purchaseColumns(), panel);
    model->setRows(samplePurchases());
    panel->table()->setSourceModel(model);
    panel->table()->setRowActionEnabled(true);
    panel->setTotal(56);
    panel->setPaging(1, 6);
    return panel;
}

// The same columns with no rows and the loading flag set, to show a list while it loads.
QWidget *loadingPanel()
{
    auto *panel = new ListPanel("Expenses");
    panel->enableSearch();
    auto *model = new ColumnModel<Purchase>(purchaseColumns(), panel);
    panel->table()->setSourceModel(model);
    panel->setLoading(true);
    return panel;
}

// No rows and no loading flag, so the table falls back to the empty text set below.
QWidget *emptyPanel()
{
    auto *panel = new ListPanel("Debtors");
    panel->setDescription("Customers who owe the business.");
    auto *model = new ColumnModel<Purchase>(purchaseColumns(), panel);
    panel->table()->setSourceModel(model);
    panel->table()->setEmptyText("No customer owes money.");
    return panel;
}

// One badge per status code, ending with made_up_code so an unknown status is on show too,
// followed by a plain badge in the gold tone.
QWidget *badges()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Small);
    for (const char *status : {"paid",
                               "part_paid",
                               "unpaid",
                               "void",
                               "open",
                               "awaiting_confirmation",
                               "closed",
                               "failed",
                               "overdue",
                               "made_up_code"})
        layout->addWidget(new StatusBadge(status));
    layout->addWidget(new Badge(Tone::Gold, "Administrator"));
    layout->addStretch(1);
    return row;
}

// Lists every file in the :/tamrik/icons resource folder by base name, sorted, and lays them out
// twelve to a row, each icon with its name as a caption beside it.
QWidget *icons()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Larger, Space::Cosy);
    QDirIterator it(":/tamrik/icons");
    QStringList names;
    while (it.hasNext())
        names << QFileInfo(it.next()).baseName();
    names.sort();
    constexpr int kPerRow = 12;
    for (int i = 0; i < names.size(); ++i) {
        auto *cell = new QHBoxLayout;
        sizes::setSpacing(cell, Space::Small);
        auto *glyph = new QLabel;
        sizes::showIcon(glyph, names[i], Extent::IconMedium, Theme::text());
        auto *name = new QLabel(names[i]);
        name->setProperty("textRole", "caption");
        cell->addWidget(glyph);
        cell->addWidget(name, 1);
        // Index i lands at row i / 12 and column i % 12, so the thirteenth icon, index 12, starts
        // row 1 at column 0.
        layout->addLayout(cell, i / kPerRow, i % kPerRow);
    }
    return grid;
}

// A read that has finished with an ApiError and no data, so QueryState shows its failure state;
// the content factory only makes an empty label, which the failed read should leave unused.
QWidget *failedRead(QObject *owner)
{
    auto *read = new SampleRead(
        QJsonValue(QJsonValue::Undefined),
        std::make_exception_ptr(
            ApiError("internal", "Cannot reach the server. Check your connection and try again.")),
        owner);
    auto *card = new QFrame;
    card->setProperty("card", true);
    auto *layout = new QVBoxLayout(card);
    sizes::setMargins(layout, Space::Card, Space::Larger, Space::Card, Space::Larger);
    layout->addWidget(sectionTitle("Cash trend"));
    layout->addWidget(new QueryState(
        read, [](const QJsonValue &, QWidget *parent) { return new QLabel(parent); }));
    return card;
}

QWidget *loadingRead(QObject *owner)
{
    // A local ReadSource that always reports loading, with no data and no error.
    class Pending final : public ReadSource
    {
    public:
        using ReadSource::ReadSource;
        QJsonValue data() const override { return QJsonValue(QJsonValue::Undefined); }
        std::exception_ptr error() const override { return {}; }
        bool isLoading() const override { return true; }
        void refetch() override {}
    };
    auto *card = new QFrame;
    card->setProperty("card", true);
    auto *layout = new QVBoxLayout(card);
    sizes::setMargins(layout, Space::Card, Space::Larger, Space::Card, Space::Larger);
    layout->addWidget(sectionTitle("Stock by karat"));
    // Pending is parented to owner, so it lives as long as the window.
    layout->addWidget(new QueryState(new Pending(owner), [](const QJsonValue &, QWidget *parent) {
        return new QLabel(parent);
    }));
    return card;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Created after QApplication and before any widget, and held until main returns.
    const Appearance appearance;

    QMainWindow window;
    window.setWindowTitle("TAMRIK gallery");
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    sizes::setMargins(layout, Space::PageWide, Space::Page, Space::PageWide, Space::PageWide);
    sizes::setSpacing(layout, Space::Card);

    auto *header = new PageHeader("Sales and Payments",
                                  "Gold bought at the counter and what each customer was paid.");
    auto *newPurchase = new QPushButton(icon("plus", Qt::white), "Buy gold");
    newPurchase->setProperty("variant", "primary");
    header->addAction(new ExportButton("gold-purchases.csv", sampleExport));
    header->addAction(newPurchase);
    layout->addWidget(header);
    layout->addWidget(figures());
    // Pieces that take an owner are given the window, so their sample reads stay alive while the
    // window is shown.
    layout->addWidget(purchasesPanel(&window));

    auto *pair = new QHBoxLayout;
    sizes::setSpacing(pair, Space::Card);
    pair->addWidget(failedRead(&window), 1);
    pair->addWidget(loadingRead(&window), 1);
    layout->addLayout(pair);

    auto *lower = new QHBoxLayout;
    sizes::setSpacing(lower, Space::Card);
    lower->addWidget(loadingPanel(), 1, Qt::AlignTop);
    lower->addWidget(emptyPanel(), 1, Qt::AlignTop);
    layout->addLayout(lower);

    layout->addWidget(sectionTitle("Statuses"));
    layout->addWidget(badges());
    layout->addWidget(sectionTitle("Icons"));
    layout->addWidget(icons());
    layout->addStretch(1);

    // The page sits in a resizable scroll area, so the whole gallery can be scrolled when it is
    // taller than the window.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    page->setObjectName("contentCanvas");
    window.setCentralWidget(scroll);
    window.resize(1440, 1900);
    window.show();
    return app.exec();
}
