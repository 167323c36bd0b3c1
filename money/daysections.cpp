/*
 * Builds the day end's widgets: card sections, a grid of stat cards, the readings strip, the money
 * table, the checks list and a label and value list. DaySection is a card frame holding a title,
 * an optional description and a content layout. The other functions create a section or grid, fill
 * its content and return it under the given parent. Money rows and checks arrive already worked
 * out as MoneyRow and DayCheck values, so this code only lays them out and styles them.
 */
#include "money/daysections.h"

#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/ui/linkbutton.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/styleproperty.h"
#include "core/ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Upper width of the money table's label column, in the units maxWidth takes.
constexpr int kLabelColumnWidth = 230;

// Plain text keeps names and figures from being read as rich text. The role and value are set as a
// style property so the stylesheet can tell the labels apart.
QLabel *textLabel(const QString &text, const char *role, const QString &value, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    setStyleProperty(label, role, value);
    return label;
}

// Draws the staff (Aside) row muted in every column. Other rows get an empty QVariant.
QVariant mutedAside(const MoneyRow &row)
{
    return row.style == MoneyRow::Style::Aside ? QVariant(Theme::mutedText()) : QVariant();
}

// Puts the Total row in bold in every column.
CellTextStyle boldTotal(const MoneyRow &row)
{
    return row.style == MoneyRow::Style::Total ? CellTextStyle::Bold : CellTextStyle::Plain;
}

// Three columns: an unheaded label column, then right-aligned out and in amounts. These go through
// moneyCell, so zeros show as empty cells.
QList<Column<MoneyRow>> moneyColumns()
{
    return {
        {.key = u"label"_s,
         .header = QString(),
         .cell = [](const MoneyRow &row) { return QVariant(row.label); },
         .maxWidth = kLabelColumnWidth,
         .foreground = mutedAside,
         .textStyle = boldTotal},
        {.key = u"out"_s,
         .header = u"Money out (GH\u20B5)"_s,
         .cell = [](const MoneyRow &row) { return QVariant(moneyCell(row.outPesewas)); },
         .right = true,
         .foreground = mutedAside,
         .textStyle = boldTotal},
        {.key = u"in"_s,
         .header = u"Money in (GH\u20B5)"_s,
         .cell = [](const MoneyRow &row) { return QVariant(moneyCell(row.inPesewas)); },
         .right = true,
         .foreground = mutedAside,
         .textStyle = boldTotal},
    };
}

} // namespace

// Lays out the title, the optional description, then m_content, where callers add through
// content(). The closing stretch keeps everything at the top when the card is taller than its
// contents.
DaySection::DaySection(const QString &title, const QString &description, QWidget *parent)
    : QFrame(parent)
{
    setProperty("card", true);
    auto *column = new QVBoxLayout(this);
    sizes::setMargins(column, Space::Card);
    sizes::setSpacing(column, Space::Small);
    column->addWidget(textLabel(title, "textRole", u"section"_s, this));
    if (!description.isEmpty())
        column->addWidget(textLabel(description, "textRole", u"muted"_s, this));
    m_content = new QVBoxLayout;
    sizes::setSpacing(m_content, Space::Small);
    column->addLayout(m_content);
    column->addStretch(1);
}

// Every card keeps its own tone. The number of cards is passed to setWideColumns.
QWidget *dayCardGrid(const QList<DayCard> &cards, QWidget *parent)
{
    auto *grid = new StatGrid(parent);
    grid->setWideColumns(int(cards.size()));
    for (const DayCard &card : cards) {
        auto *shown = new StatCard(card.label, card.value, card.note, grid);
        shown->setTone(card.tone);
        grid->addCard(shown);
    }
    return grid;
}

QWidget *readingsStrip(const GoldIn &goldIn, QWidget *parent)
{
    // With no readings line this returns nullptr rather than an empty strip, so callers must
    // handle a null widget.
    const std::optional<QString> line = readingsLine(goldIn);
    if (!line)
        return nullptr;
    auto *strip = new QFrame(parent);
    strip->setObjectName(u"readingsStrip"_s);
    strip->setProperty("mutedBox", true);
    auto *row = new QHBoxLayout(strip);
    sizes::setMargins(row, Space::Medium, Space::Small, Space::Medium, Space::Small);
    sizes::setSpacing(row, Space::Small);
    QLabel *title = textLabel(u"Readings for the day"_s, "weight", u"semibold"_s, strip);
    // The title stays on one line while the readings text takes the row's stretch and wraps.
    title->setWordWrap(false);
    row->addWidget(title);
    row->addWidget(textLabel(*line, "textTone", u"text"_s, strip), 1);
    return strip;
}

DaySection *moneySection(const QString &title,
                         const QString &description,
                         const QList<MoneyRow> &rows,
                         QWidget *parent)
{
    auto *section = new DaySection(title, description, parent);
    section->setObjectName(u"moneySection"_s);
    auto *table = new DataTable(section);
    table->setObjectName(u"moneyTable"_s);
    // The label column gives way first; the amounts are never scrolled out of sight.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setYieldingColumn(0);
    // The model is parented to the section, so it goes away with the table's card.
    auto *model = new ColumnModel<MoneyRow>(moneyColumns(), section);
    model->setRows(rows);
    table->setSourceModel(model);
    section->content()->addWidget(table);
    return section;
}

// A warning with a link becomes a LinkButton that calls open with the link. In-order checks and
// warnings without a link are plain labels. Each line's object name tells in-order lines from
// warnings.
DaySection *checksSection(const QList<DayCheck> &checks,
                          std::function<void(const QString &)> open,
                          QWidget *parent)
{
    auto *section = new DaySection(u"Checks"_s, {}, parent);
    section->setObjectName(u"checksSection"_s);
    for (const DayCheck &check : checks) {
        auto *line = new QWidget(section);
        line->setObjectName(check.inOrder ? u"checkInOrder"_s : u"checkNotInOrder"_s);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        sizes::setSpacing(row, Space::Small);
        auto *mark = new QLabel(line);
        sizes::showIcon(mark,
                        check.inOrder ? u"check"_s : u"alert"_s,
                        Extent::Icon,
                        Theme::tone(check.inOrder ? Tone::Success : Tone::Warning).foreground);
        row->addWidget(mark, 0, Qt::AlignTop);
        if (!check.inOrder && !check.link.isEmpty()) {
            auto *link = new LinkButton(check.text, line);
            QObject::connect(
                link, &LinkButton::clicked, line, [open, target = check.link] { open(target); });
            row->addWidget(link, 1);
        } else {
            row->addWidget(textLabel(check.text, "textTone", u"text"_s, line), 1);
        }
        section->content()->addWidget(line);
    }
    return section;
}

// Each row has a muted label in column 0, which takes the stretch, and a semibold value
// right-aligned in column 1.
DaySection *figuresSection(const DayFigureList &figures, QWidget *parent)
{
    auto *section = new DaySection(figures.title, {}, parent);
    auto *grid = new QGridLayout;
    sizes::setSpacing(grid, Space::Large, Space::Snug);
    int row = 0;
    for (const auto &[label, value] : figures.rows) {
        grid->addWidget(textLabel(label, "textTone", u"muted"_s, section), row, 0);
        QLabel *figure = textLabel(value, "weight", u"semibold"_s, section);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(figure, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    section->content()->addLayout(grid);
    return section;
}

} // namespace tamrik

#include "moc_daysections.cpp"
