#include "core/ui/formfield.h"

#include "core/ui/theme.h"

#include <QAccessible>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tamrik {

FormField::FormField(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent)
    , m_control(control)
    , m_label(new QLabel(label, this))
    , m_message(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(4));
    m_label->setBuddy(control);
    m_label->setFont(Theme::font(13, QFont::Medium));
    control->setAccessibleName(label);
    m_message->setWordWrap(true);
    m_message->setFont(Theme::font(12));
    layout->addWidget(m_label);
    layout->addWidget(control);
    layout->addWidget(m_message);
    refresh();
}

QString FormField::label() const
{
    return m_label->text();
}

void FormField::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    refresh();
    if (!m_error.isEmpty()) {
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void FormField::setHint(const QString &hint)
{
    m_hint = hint;
    refresh();
}

QString FormField::message() const
{
    return m_error.isEmpty() ? m_hint : m_error;
}

void FormField::refresh()
{
    const bool isError = !m_error.isEmpty();
    const QColor colour = isError ? Theme::tone(Tone::Danger).foreground : Theme::mutedText();
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_message->setText(message());
    m_message->setVisible(!message().isEmpty());
    m_message->setAccessibleDescription(isError ? QStringLiteral("alert") : QString());
    markInvalid(m_control, isError);
}

void markInvalid(QWidget *control, bool invalid)
{
    if (control->property("invalid").toBool() == invalid)
        return;
    control->setProperty("invalid", invalid);
    control->style()->unpolish(control);
    control->style()->polish(control);
    control->update();
}

} // namespace tamrik
