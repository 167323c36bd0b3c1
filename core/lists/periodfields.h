#pragma once

#include "core/lists/periodrange.h"

#include <QWidget>

class QDate;
class QDateEdit;

namespace tamrik {

class RangeSelect;

// A period chosen by a RangeSelect and two date fields, "From" and "To". A preset fills both
// dates ("All dates" empties them); editing a date by hand switches the choice to "All dates",
// keeps both dates, and holds the two from crossing. An empty field shows nothing.
class PeriodFields final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodFields)

public:
    // Starts at the preset's dates.
    explicit PeriodFields(const QString &startPeriod, QWidget *parent = nullptr);

    DateRange range() const { return m_range; }
    RangeSelect *rangeSelect() const { return m_rangeSelect; }
    QDateEdit *fromField() const { return m_from; }
    QDateEdit *toField() const { return m_to; }

Q_SIGNALS:
    void rangeChanged(const tamrik::DateRange &range);

private:
    void chooseRange(const QString &code);
    void typeDate(RangeEnd end, QDate date);
    void writeDates();

    DateRange m_range;
    RangeSelect *m_rangeSelect;
    QDateEdit *m_from;
    QDateEdit *m_to;
    bool m_writing = false;
};

} // namespace tamrik
