/*
 * Builds the overview's row of task buttons and wires what each click does. Three buttons send the
 * router to a fixed path. The fourth opens a money dialog on this screen. addTask creates each
 * button as a child of this widget and records it in m_buttons. The constructor then lays out
 * every recorded button, in the order it was added, with equal stretch.
 */
#include "reports/overviewtasks.h"

#include "core/appcontext.h"
#include "core/router/router.h"
#include "core/ui/sizes.h"
#include "customers/moneydialog.h"
#include "reports/taskbutton.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

OverviewTasks::OverviewTasks(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(u"overviewTasks"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(row, Space::Medium);

    // The path is captured by value, so each connection keeps its own copy of the temporary string
    // passed in.
    const auto opens = [this](TaskButton *button, const QString &target) {
        connect(button, &QPushButton::clicked, this, [this, target] {
            m_context.router.navigate(target);
        });
    };
    TaskButton *buy = addTask(u"Buy gold"_s, u"Weigh it, price it, pay for it"_s);
    buy->setProperty("variant", "primary");
    opens(buy, u"/buy-gold"_s);
    TaskButton *pay = addTask(u"Customer money"_s, u"Pay for gold supplied, or an advance"_s);
    // Each click creates a new dialog with this widget as its parent and starts it, rather than
    // navigating away.
    connect(pay, &QPushButton::clicked, this, [this] {
        (new MoneyDialog(m_context, std::nullopt, this))->start();
    });
    opens(addTask(u"Money received"_s, u"From an aggregator, into the vault"_s), u"/cash-vault"_s);
    opens(addTask(u"New customer"_s, u"Before their first lot"_s), u"/customers?new=1"_s);
    // Stretch factor 1 on every button splits the row's width equally among the four.
    for (TaskButton *button : std::as_const(m_buttons))
        row->addWidget(button, 1);
}

TaskButton *OverviewTasks::addTask(const QString &title, const QString &subtitle)
{
    auto *button = new TaskButton(title, subtitle, this);
    m_buttons.append(button);
    return button;
}

} // namespace tamrik

#include "moc_overviewtasks.cpp"
