#include "core/lists/filterfield.h"

#include "core/ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

FilterField::FilterField(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label))
    , m_control(control)
{
    m_label->setProperty("textRole", "caption");
    m_label->setBuddy(control);
    control->setAccessibleName(label);
    setMinimumWidth(Theme::px(128));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(4));
    layout->addWidget(m_label);
    layout->addWidget(control);
}

QString FilterField::label() const
{
    return m_label->text();
}

} // namespace tamrik
