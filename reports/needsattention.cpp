/*
 * Lists the customers the company owes, as buttons that open each customer's account, with a count
 * beside the section title and a settled message when nobody is owed. The customers come from a
 * read made here. Each change of that read reruns refresh, which deletes the previous buttons and
 * builds new ones from needsAttention, so buttons are never reused between refreshes.
 */
#include "reports/needsattention.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "reports/overviewrules.h"
#include "reports/reportreads.h"
#include "reports/reportsection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// One customer owed money: what is owed over who and how much, an arrow at the right.
QPushButton *attentionItem(const Customer &customer, QWidget *parent)
{
    const QString who = customer.name + u" \u00B7 "_s + formatMoney(customer.balancePesewas);
    auto *item = new QPushButton(parent);
    item->setProperty("task", true);
    item->setProperty("variant", "ghost");
    item->setAccessibleName(who);
    item->setAccessibleDescription(u"Owed for gold supplied"_s);
    item->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(item);
    // Lets the button grow to fit the two lines of text and the arrow laid out inside it.
    row->setSizeConstraint(QLayout::SetMinimumSize);
    sizes::setMargins(row, Space::Small);
    sizes::setSpacing(row, Space::Small);
    auto *words = new QVBoxLayout;
    sizes::setSpacing(words, Space::None);
    auto *what = new QLabel(u"Owed for gold supplied"_s, item);
    what->setProperty("textRole", "small");
    what->setProperty("textTone", "muted");
    auto *name = new QLabel(who, item);
    name->setProperty("weight", "medium");
    words->addWidget(what);
    words->addWidget(name);
    row->addLayout(words, 1);
    auto *arrow = new QLabel(item);
    sizes::showIcon(arrow, u"chevron-right"_s, Extent::Icon, Theme::mutedText());
    row->addWidget(arrow);
    // The labels let mouse events pass through, so a press anywhere on the row clicks the button.
    for (QLabel *label : {what, name, arrow})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return item;
}

} // namespace

NeedsAttention::NeedsAttention(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_customers(reportreads::customersWithBalance(context.cache, context.api, this))
    , m_count(new QLabel)
    , m_settled(new QLabel(u"Every customer account is settled."_s))
    , m_list(new QVBoxLayout)
{
    setObjectName(u"needsAttention"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new ReportSection(u"Needs attention"_s, {}, this);
    layout->addWidget(section);
    m_count->setObjectName(u"attentionCount"_s);
    m_count->setProperty("textRole", "muted");
    section->addAside(m_count);
    m_settled->setParent(section);
    m_settled->setProperty("textRole", "muted");
    section->body()->addWidget(m_settled);
    sizes::setSpacing(m_list, Space::Tight);
    section->body()->addLayout(m_list);
    section->body()->addStretch(1);
    connect(m_customers.query(), &Query::changed, this, &NeedsAttention::refresh);
    refresh();
}

QString NeedsAttention::countText() const
{
    return m_count->text();
}

void NeedsAttention::refresh()
{
    // Deleting a widget also takes it out of m_list, so the old buttons leave the layout before
    // the new ones are added.
    qDeleteAll(m_items);
    m_items.clear();
    // A failed read leaves the list empty.
    const Attention attention = needsAttention(m_customers.valueOrEmpty().items);
    // Example: balances of 300, 1200, -50, 700, 900 and 100 give "5 items" and list 1200, 900, 700
    // and 300; the negative balance is left out.
    m_count->setText(itemCountText(attention.count));
    // The settled text needs data, so while the read is loading or has failed, neither it nor any
    // button shows.
    m_settled->setVisible(m_customers->hasData() && attention.count == 0);
    for (const Customer &customer : attention.shown) {
        // Parented to the section, which is the settled label's parent, like the rest of the
        // body's contents.
        QPushButton *item = attentionItem(customer, m_settled->parentWidget());
        // The id is copied so each button opens its own customer's route.
        connect(item, &QPushButton::clicked, this, [this, id = customer.id] {
            m_context.router.navigate(u"/customers/%1"_s.arg(id));
        });
        m_list->addWidget(item);
        m_items.append(item);
    }
}

} // namespace tamrik

#include "moc_needsattention.cpp"
