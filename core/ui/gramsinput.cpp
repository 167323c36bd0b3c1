/*
 * A UnitInput showing the unit "g" with the grams typing, finishing and select-on-focus rules.
 */
#include "core/ui/gramsinput.h"

namespace tamrik {

GramsInput::GramsInput(QWidget *parent)
    : UnitInput(
        QStringLiteral("g"), Rules{typeGrams, finishGrams, selectsAllOnFocusGrams, {}, {}}, parent)
{}

} // namespace tamrik

#include "moc_gramsinput.cpp"
