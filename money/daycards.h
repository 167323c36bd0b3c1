#pragma once

#include "core/tone.h"
#include "money/daytypes.h"

#include <QList>
#include <QString>

#include <optional>

namespace tamrik {

// One figure card of the day end, as shown and as printed.
struct DayCard
{
    QString label;
    QString value;
    QString note;
    std::optional<Tone> tone{};
};

// "Gold purchased", "Gold delivered", "Money out" and "Money in".
QList<DayCard> companyCards(const DaySummary &day);
// "Gold you bought", "You paid out", and the holding or what customers handed back.
QList<DayCard> ownCards(const OwnDaySummary &day, const QString &today);

// "Readings for the day" and its summary; none without refined lots.
std::optional<QString> readingsLine(const GoldIn &goldIn);

// A titled list of figures in GH₵: the margin, the money held, the money in one's hands.
struct DayFigureList
{
    QString title;
    QList<std::pair<QString, QString>> rows;
};

std::optional<DayFigureList> marginFigures(const DaySummary &day);
DayFigureList moneyHeldFigures(const DaySummary &day, const QString &today);
std::optional<DayFigureList> holdingFigures(const OwnDaySummary &day);

} // namespace tamrik
