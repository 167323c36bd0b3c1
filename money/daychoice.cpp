/*
 * Lets the user pick a day, held as a string in kDateFormat and never later than today. The date
 * editor and both buttons all go through setDay. setDay clamps the day, copies it into the editor
 * without re-entering itself, sets the Next day button, and emits dayChanged only on a real
 * change. Days are compared as strings, so their order follows the text of kDateFormat.
 */
#include "money/daychoice.h"

#include "core/formats.h"
#include "core/ui/formfield.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {
constexpr int kDateWidth = 150;
} // namespace

DayChoice::DayChoice(const QString &today, QWidget *parent)
    : QWidget(parent)
    , m_today(today)
    , m_day(today)
{
    setObjectName(u"dayChoice"_s);
    m_date = new QDateEdit(QDate::fromString(today, kDateFormat), this);
    m_date->setObjectName(u"day"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);
    // The editor's calendar also stops at today.
    m_date->setMaximumDate(QDate::fromString(today, kDateFormat));
    sizes::setMinimumWidth(m_date, kDateWidth);
    m_previous = new QPushButton(icon(u"chevron-left"_s), u"Previous day"_s, this);
    m_previous->setObjectName(u"previousDay"_s);
    m_next = new QPushButton(icon(u"chevron-right"_s), u"Next day"_s, this);
    m_next->setObjectName(u"nextDay"_s);
    // Right-to-left layout puts the chevron after the button text.
    m_next->setLayoutDirection(Qt::RightToLeft);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(row, Space::Small);
    row->addWidget(new FormField(u"Day"_s, m_date, this));
    row->addWidget(m_previous, 0, Qt::AlignBottom);
    row->addWidget(m_next, 0, Qt::AlignBottom);
    row->addStretch(1);

    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date.isValid())
            setDay(date.toString(kDateFormat));
    });
    // Previous day has no lower bound.
    connect(m_previous, &QPushButton::clicked, this, [this] { setDay(addDays(m_day, -1)); });
    connect(m_next, &QPushButton::clicked, this, [this] { setDay(addDays(m_day, 1)); });
    // m_day is already today, so this emits nothing; it only sets the editor and disables Next
    // day.
    setDay(today);
}

void DayChoice::setDay(const QString &day)
{
    // A day later than today is replaced by today.
    const QString chosen = day > m_today ? m_today : day;
    {
        // Signals are blocked so that setting the editor does not fire dateChanged back into
        // setDay.
        const QSignalBlocker blocker(m_date);
        m_date->setDate(QDate::fromString(chosen, kDateFormat));
    }
    // Next day is enabled only while the chosen day is before today.
    m_next->setEnabled(chosen < m_today);
    // Choosing the same day again, or Next day clamped back to today, emits nothing.
    if (chosen == m_day)
        return;
    m_day = chosen;
    emit dayChanged(m_day);
}

} // namespace tamrik

#include "moc_daychoice.cpp"
