/*
 * Keeps one date range in step across a preset choice and two date fields. A preset chosen in
 * RangeSelect goes through chooseRange(), which replaces the range and rewrites both fields. A
 * typed date goes through typeDate(), which merges it with withTypedDate(), turns the preset to
 * "all" and rewrites the fields. writeDates() raises m_writing while it sets the fields, so the
 * dateChanged signals it causes are ignored instead of feeding back into typeDate(). Both user
 * paths end by emitting rangeChanged with the new range.
 */
#include "core/lists/periodfields.h"

#include "core/formats.h"
#include "core/lists/filterfield.h"
#include "core/lists/rangeselect.h"
#include "core/ui/sizes.h"

#include <QDateEdit>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// A date field at its minimum shows nothing: the open end of a period.
const QDate kNoDate(2000, 1, 1);
// Design pixels: a whole date beside the calendar button at any zoom.
constexpr int kDateFieldWidth = 136;

QDateEdit *dateField(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(kDateFormat);
    // The minimum date, shown as a blank special value, stands for an empty end, so each field
    // starts empty.
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(u" "_s);
    edit->setDate(kNoDate);
    sizes::setMinimumWidth(edit, kDateFieldWidth);
    return edit;
}

QString dateText(const QDateEdit *edit)
{
    // Maps the blank minimum back to empty text, the form in which the range holds an open end.
    return edit->date() == kNoDate ? QString() : edit->date().toString(kDateFormat);
}

QDate dateOf(const QString &text)
{
    const QDate date = QDate::fromString(text, kDateFormat);
    // Empty or unreadable text gives the minimum, which the field shows as blank.
    return date.isValid() ? date : kNoDate;
}

} // namespace

PeriodFields::PeriodFields(const QString &startPeriod, QWidget *parent)
    : QWidget(parent)
    , m_range(periodRange(startPeriod).value_or(DateRange{}))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Medium);
    m_rangeSelect = new RangeSelect({}, this);
    m_rangeSelect->setObjectName(u"period"_s);
    m_rangeSelect->setPeriod(startPeriod);
    connect(m_rangeSelect, &RangeSelect::periodChanged, this, &PeriodFields::chooseRange);
    layout->addWidget(m_rangeSelect);
    m_from = dateField(u"from"_s, this);
    m_to = dateField(u"to"_s, this);
    writeDates();
    connect(m_from, &QDateEdit::dateChanged, this, [this](QDate date) {
        typeDate(RangeEnd::From, date);
    });
    connect(
        m_to, &QDateEdit::dateChanged, this, [this](QDate date) { typeDate(RangeEnd::To, date); });
    layout->addWidget(new FilterField(u"From"_s, m_from, this));
    layout->addWidget(new FilterField(u"To"_s, m_to, this));
    layout->addStretch(1);
}

void PeriodFields::chooseRange(const QString &code)
{
    m_range = periodRange(code).value_or(DateRange{});
    writeDates();
    Q_EMIT rangeChanged(m_range);
}

void PeriodFields::typeDate(RangeEnd end, QDate date)
{
    if (m_writing)
        return;
    const QString text = date == kNoDate ? QString() : date.toString(kDateFormat);
    m_range = withTypedDate(m_range, end, text);
    // setPeriod() changes the combo box without a user action, so activated is not emitted and
    // chooseRange() is not re-entered.
    m_rangeSelect->setPeriod(u"all"_s);
    // Rewriting matters when withTypedDate() held the date at the other end: a From typed after To
    // is set back to To's date in the field.
    writeDates();
    Q_EMIT rangeChanged(m_range);
}

void PeriodFields::writeDates()
{
    m_writing = true;
    // Only a field whose text differs from the range is set, so a field that already matches is
    // left untouched.
    if (dateText(m_from) != m_range.from)
        m_from->setDate(dateOf(m_range.from));
    if (dateText(m_to) != m_range.to)
        m_to->setDate(dateOf(m_range.to));
    m_writing = false;
}

} // namespace tamrik

#include "moc_periodfields.cpp"
