/*
 * Builds a card with title, tool, table, error and footer rows in one vertical layout. refresh
 * recomputes the count, footer, pager and which rows show; it runs whenever a setter changes an
 * input and whenever the table emits contentChanged. The tool row stays hidden until a search or a
 * filter is added. A non-empty error replaces the table and footer. The total is the caller's when
 * one is given, else the source's row count.
 */
#include "core/lists/listpanel.h"

#include "core/lists/datatable.h"
#include "core/lists/listtexts.h"
#include "core/lists/pager.h"
#include "core/lists/readerrorview.h"
#include "core/ui/flowlayout.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tamrik {

namespace {
// Lifts the record count level with the text of the controls beside it, under their labels.
constexpr int kCountLift = 9;
} // namespace

ListPanel::ListPanel(const QString &title, QWidget *parent)
    : QFrame(parent)
    // Each piece is made where it stays: moving a built widget restyles all of it.
    , m_title(new QLabel(title, this))
    , m_description(new QLabel(this))
    , m_actions(new QHBoxLayout)
    , m_toolRow(new QWidget(this))
    , m_count(new QLabel(m_toolRow))
    , m_filters(new FlowLayout)
    , m_table(new DataTable(this))
    , m_errorRow(new QWidget(this))
    , m_error(new ReadErrorView(m_errorRow))
    , m_footerRow(new QWidget(this))
    , m_footer(new QLabel(m_footerRow))
    , m_pager(new Pager(m_footerRow))
{
    setProperty("card", true);
    // Maximum vertical policy keeps the card no taller than its contents.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_title->setProperty("textRole", "section");
    m_description->setProperty("textRole", "muted");
    m_description->setWordWrap(true);
    m_description->hide();
    m_count->setProperty("textRole", "muted");
    m_footer->setProperty("textRole", "muted");

    auto *titleText = new QVBoxLayout;
    sizes::setSpacing(titleText, Space::Hairline);
    titleText->addWidget(m_title);
    titleText->addWidget(m_description);
    auto *titleRow = new QHBoxLayout;
    sizes::setMargins(titleRow, Space::Card, Space::Larger, Space::Card, Space::None);
    titleRow->addLayout(titleText, 1);
    sizes::setSpacing(m_actions, Space::Small);
    titleRow->addLayout(m_actions);

    auto *tools = new QHBoxLayout(m_toolRow);
    sizes::setMargins(tools, Space::Card, Space::None, Space::Card, Space::None);
    sizes::setSpacing(tools, Space::Medium);
    sizes::setMargins(m_count, 0, 0, 0, kCountLift);
    tools->addWidget(m_count, 0, Qt::AlignBottom);
    sizes::setSpacing(m_filters, Space::Medium);
    tools->addLayout(m_filters, 1);
    // Shown by enableSearch or addFilter.
    m_toolRow->hide();

    m_errorRow->hide();
    auto *errorRow = new QHBoxLayout(m_errorRow);
    sizes::setMargins(errorRow, Space::Card, Space::None, Space::Card, Space::Roomy);
    errorRow->addWidget(m_error);

    auto *footer = new QHBoxLayout(m_footerRow);
    sizes::setMargins(footer, Space::Card, Space::None, Space::Card, Space::Roomy);
    footer->addWidget(m_footer, 1);
    footer->addWidget(m_pager);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Roomy);
    layout->addLayout(titleRow);
    layout->addWidget(m_toolRow);
    layout->addWidget(m_table);
    layout->addWidget(m_errorRow);
    layout->addWidget(m_footerRow);

    connect(m_pager, &Pager::pageChanged, this, &ListPanel::pageChanged);
    connect(m_error, &ReadErrorView::retryRequested, this, &ListPanel::retryRequested);
    // Counts and footer follow the table's rows and loading state.
    connect(m_table, &DataTable::contentChanged, this, &ListPanel::refresh);
    refresh();
}

void ListPanel::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ListPanel::setDescription(const QString &description)
{
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
}

void ListPanel::addAction(QWidget *action)
{
    m_actions->addWidget(action);
}

void ListPanel::enableSearch(const QString &placeholder)
{
    // The first call builds the field; later calls only update its texts.
    if (!m_search) {
        m_search = new QLineEdit(m_toolRow);
        m_search->setClearButtonEnabled(true);
        m_searchIcon
            = m_search->addAction(icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
        // Named like its field for assistive tools; pressing it goes to the field.
        connect(m_searchIcon, &QAction::triggered, m_search, [this] { m_search->setFocus(); });
        sizes::setMinimumWidth(m_search, Extent::SearchField);
        // Index 0 puts the search before any filters added earlier.
        m_filters->insertWidget(0, m_search);
        connect(m_search, &QLineEdit::textEdited, this, &ListPanel::searchChanged);
    }
    const QString text = placeholder.isEmpty() ? tr("Search") : placeholder;
    m_search->setPlaceholderText(text);
    m_search->setAccessibleName(text);
    m_searchIcon->setText(text);
    m_toolRow->show();
}

void ListPanel::setSearchText(const QString &text)
{
    // Compared first so an unchanged text keeps its cursor; setText does not emit textEdited, so
    // searchChanged does not fire back.
    if (m_search && m_search->text() != text)
        m_search->setText(text);
}

void ListPanel::addFilter(QWidget *filter)
{
    m_filters->addWidget(filter);
    m_toolRow->show();
}

void ListPanel::setTotal(std::optional<qint64> total)
{
    m_total = total;
    refresh();
}

void ListPanel::setLoading(bool loading)
{
    m_loading = loading;
    // The table then emits contentChanged, which refreshes as well.
    m_table->setLoading(loading);
    refresh();
}

void ListPanel::setError(const QString &message)
{
    m_errorText = message;
    refresh();
}

void ListPanel::setPaging(int page, int pageSize)
{
    // Paging stays on once set; nothing turns it off.
    m_paged = true;
    m_page = page;
    m_pageSize = pageSize;
    refresh();
}

QString ListPanel::countText() const
{
    return m_count->text();
}

QString ListPanel::footerText() const
{
    return m_footer->text();
}

QString ListPanel::errorText() const
{
    return m_errorText;
}

qint64 ListPanel::total() const
{
    if (m_total)
        return *m_total;
    // The source may be null while placeholders show, so it is read only otherwise.
    return m_table->showsPlaceholders() ? 0 : m_table->sourceModel()->rowCount();
}

void ListPanel::refresh()
{
    // An empty message means the read did not fail.
    const bool failed = !m_errorText.isEmpty();
    m_error->setMessage(m_errorText);
    m_errorRow->setVisible(failed);
    m_table->setVisible(!failed);
    m_footerRow->setVisible(!failed);
    if (failed) {
        m_count->setText(QString());
        m_footer->setText(QString());
        return;
    }
    const qint64 rows = m_table->showsPlaceholders() ? 0 : m_table->sourceModel()->rowCount();
    // A total of 1 gives "1 record"; while loading the count reads "Loading…".
    m_count->setText(m_loading ? tr("Loading…") : recordCountText(total()));
    m_footer->setText(m_loading ? QString() : showingText(rows, total()));
    if (m_paged)
        m_pager->setState(m_page, m_pageSize, total());
    else
        m_pager->hide();
}

} // namespace tamrik

#include "moc_listpanel.cpp"
