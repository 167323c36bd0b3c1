/*
 * Stacks a buddy label, a control and a message label. refresh() keeps the message text, its tone,
 * its visibility, its accessible description and the control's invalid mark in step, and it runs
 * at construction and on every error or hint change. The label text also serves as the control's
 * accessible name, both at construction and in setLabel.
 */
#include "core/ui/formfield.h"

#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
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
    sizes::setSpacing(layout, Space::Tight);
    m_label->setBuddy(control);
    m_label->setProperty("weight", QStringLiteral("medium"));
    control->setAccessibleName(label);
    m_message->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addWidget(control);
    layout->addWidget(m_message);
    refresh();
}

QString FormField::label() const
{
    return m_label->text();
}

void FormField::setLabel(const QString &label)
{
    m_label->setText(label);
    m_control->setAccessibleName(label);
}

void FormField::setError(const QString &error)
{
    // An unchanged error returns early, so the same error text does not raise a second alert.
    if (error == m_error)
        return;
    m_error = error;
    refresh();
    // An alert is raised only when an error appears or changes, not when it is cleared.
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
    setStyleProperty(
        m_message, "textTone", isError ? QStringLiteral("danger") : QStringLiteral("muted"));
    m_message->setText(message());
    // The message is hidden when both error and hint are empty, so it takes no space under the
    // control.
    m_message->setVisible(!message().isEmpty());
    m_message->setAccessibleDescription(isError ? QStringLiteral("alert") : QString());
    markInvalid(m_control, isError);
}

void markInvalid(QWidget *control, bool invalid)
{
    setStyleProperty(control, "invalid", invalid);
}

} // namespace tamrik

#include "moc_formfield.cpp"
