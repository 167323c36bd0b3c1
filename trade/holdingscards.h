#pragma once

class QWidget;

namespace tamrik {

class CompanyUnits;
struct Holdings;

// "Gold in stock", "Owed to customers" and "Owed by customers" in a grid of three cards.
QWidget *holdingsCards(const Holdings &holdings, const CompanyUnits &units, QWidget *parent);

} // namespace tamrik
