#include "core/ui/styleproperty.h"

#include <QStyle>
#include <QWidget>

namespace tamrik {

void setStyleProperty(QWidget *widget, const char *name, const QVariant &value)
{
    if (widget->property(name) == value)
        return;
    widget->setProperty(name, value);
    // A widget not yet polished picks the property up when it is; polishing it now would only be
    // undone when it joins its window.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace tamrik
