#pragma once

#include <QVariant>

class QWidget;

namespace tamrik {

// Sets a property the application style sheet selects on, and styles the widget again by it.
void setStyleProperty(QWidget *widget, const char *name, const QVariant &value);

} // namespace tamrik
