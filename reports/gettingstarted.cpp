/*
 * Shows the four first steps from startSteps as rows, each with a mark, a title over its text, and
 * a button that navigates to the step's route. The facts behind the steps come from the company
 * overview passed to setOverview and from the staff accounts and customer options read here. A
 * change in either read, or either setter, reruns refresh. refresh restyles the rows built in the
 * constructor in place and never replaces them.
 */
#include "reports/gettingstarted.h"

#include "admin/adminreads.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
#include "core/ui/theme.h"
#include "reports/overviewrules.h"
#include "reports/reportsection.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamrik {

GettingStarted::GettingStarted(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_users(adminreads::users(context.cache, context.api, this))
    , m_customers(corereads::partyOptions(context.cache, context.api, this))
    , m_section(new ReportSection(u"Getting started"_s, {}, this))
    , m_subtitle(new QLabel(m_section))
{
    setObjectName(u"gettingStarted"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_section);
    m_subtitle->setObjectName(u"gettingStartedSubtitle"_s);
    m_subtitle->setProperty("textRole", "muted");
    m_subtitle->setWordWrap(true);
    m_section->body()->addWidget(m_subtitle);

    auto *grid = new QGridLayout;
    sizes::setSpacing(grid, Space::Medium, Space::Medium);
    int row = 0;
    // Rows are built in startSteps order, and m_marks, m_titles and m_buttons are filled in that
    // same order, so index i in each list is step i of stepsDone in refresh.
    for (const StartStep &step : startSteps()) {
        auto *mark = new QLabel(m_section);
        auto *title = new QLabel(step.title, m_section);
        title->setProperty("weight", "semibold");
        auto *text = new QLabel(step.text, m_section);
        text->setProperty("textRole", "muted");
        text->setWordWrap(true);
        auto *words = new QVBoxLayout;
        sizes::setSpacing(words, Space::Hairline);
        words->addWidget(title);
        words->addWidget(text);
        auto *button = new QPushButton(step.button, m_section);
        button->setProperty("buttonSize", "small");
        // The route is copied into the lambda, so each button navigates to its own step's target.
        connect(button, &QPushButton::clicked, this, [this, target = step.target] {
            m_context.router.navigate(target);
        });
        grid->addWidget(mark, row, 0, Qt::AlignTop);
        grid->addLayout(words, row, 1);
        grid->addWidget(button, row, 2, Qt::AlignRight | Qt::AlignVCenter);
        m_marks.append(mark);
        m_titles.append(title);
        m_buttons.append(button);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    m_section->body()->addLayout(grid);

    connect(m_users.query(), &Query::changed, this, &GettingStarted::refresh);
    connect(m_customers.query(), &Query::changed, this, &GettingStarted::refresh);
    // Run once now so the rows start styled; with the default overview and m_allowed false, the
    // widget starts hidden.
    refresh();
}

void GettingStarted::setOverview(const CompanyOverview &overview)
{
    m_overview = overview;
    refresh();
}

void GettingStarted::setAllowed(bool allowed)
{
    m_allowed = allowed;
    refresh();
}

QString GettingStarted::subtitle() const
{
    return m_subtitle->text();
}

bool GettingStarted::stepShownDone(int step) const
{
    // Reads the strike-out that refresh sets on the title, so this reports what is shown rather
    // than recomputing the facts.
    return m_titles.at(step)->font().strikeOut();
}

void GettingStarted::refresh()
{
    // A read that has not loaded or has failed gives an empty list, so its fact is false. Example:
    // 5000 pesewas held, one unarchived money holder, no customers and no stock give done {true,
    // true, false, false}, a count of 2 and the subtitle "2 of 4 done".
    const QList<StaffUser> users = m_users.valueOrEmpty();
    const StartFacts facts{
        .moneyTotalPesewas = m_overview.moneyTotalPesewas,
        .moneyHolderAdded = std::ranges::any_of(
            users,
            [](const StaffUser &user) { return countsAsMoneyHolder(user.role, user.archived); }),
        .customersRegistered = !m_customers.valueOrEmpty().isEmpty(),
        .stockWeightMg = m_overview.stockWeightMg,
    };
    const std::array<bool, 4> done = stepsDone(facts);
    m_doneCount = tamrik::doneCount(done);
    m_subtitle->setText(startSubtitle(m_doneCount));
    for (int step = 0; step < int(done.size()); ++step) {
        const bool isDone = done.at(step);
        sizes::showIcon(m_marks.at(step),
                        isDone ? u"circle-check"_s : u"circle"_s,
                        Extent::IconMedium,
                        isDone ? Theme::tone(Tone::Success).foreground : Theme::mutedText());
        // The font is copied, changed and set back, because a label's font is replaced as a whole.
        QFont font = m_titles.at(step)->font();
        font.setStrikeOut(isDone);
        m_titles.at(step)->setFont(font);
        setStyleProperty(m_titles.at(step), "textTone", isDone ? u"muted"_s : u"text"_s);
        m_buttons.at(step)->setVisible(!isDone);
    }
    // Shown only when allowed and at least one step is open; four of four done hides it even when
    // allowed.
    setVisible(m_allowed && m_doneCount < int(done.size()));
}

} // namespace tamrik

#include "moc_gettingstarted.cpp"
