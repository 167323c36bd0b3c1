#pragma once

#include "money/daycards.h"
#include "money/dayfigures.h"

#include <QFrame>

#include <functional>

class QVBoxLayout;

// The pieces both day-end views are made of, built from the day's figures.
namespace tamrik {

// A card with a section title and, when given, a muted description; content goes in layout().
class DaySection final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DaySection)

public:
    explicit DaySection(const QString &title,
                        const QString &description = {},
                        QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }

private:
    QVBoxLayout *m_content;
};

QWidget *dayCardGrid(const QList<DayCard> &cards, QWidget *parent);
// "Readings for the day" and the summary; none without refined lots.
QWidget *readingsStrip(const GoldIn &goldIn, QWidget *parent);
// A frameless table of money rows, amounts without the symbol.
DaySection *moneySection(const QString &title,
                         const QString &description,
                         const QList<MoneyRow> &rows,
                         QWidget *parent);
// Each check with a tick or a warning sign; one that is not in order and names a screen is a link
// that opens it.
DaySection *checksSection(const QList<DayCheck> &checks,
                          std::function<void(const QString &)> open,
                          QWidget *parent);
DaySection *figuresSection(const DayFigureList &figures, QWidget *parent);

} // namespace tamrik
