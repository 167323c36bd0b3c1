/*
 * Builds a UnitInput marked with the cedi sign and wired to the money rules for typing, finishing
 * and editing.
 */
#include "core/ui/moneyinput.h"

namespace tamrik {

MoneyInput::MoneyInput(QWidget *parent)
    : UnitInput(QStringLiteral("GH₵"),
                Rules{typeMoney, finishMoney, selectsAllOnFocusMoney, backspaceMoney, deleteMoney},
                parent)
{}

} // namespace tamrik

#include "moc_moneyinput.cpp"
