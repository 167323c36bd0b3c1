/*
 * Builds the reusable text dialog: a muted plain-text description, one fixed-height multi-line
 * field and a confirm button. The button's label and enabled state come only from refresh(), which
 * both the field's textChanged and a bound mutation's pendingChanged call, so the button follows
 * the newer of the two. A click emits confirmed with the untrimmed text.
 */
#include "money/daytextdialog.h"

#include "core/saving/apimutation.h"
#include "core/ui/formfield.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {
constexpr int kFieldHeight = 88;
}

DayTextDialog::DayTextDialog(const Options &options, QWidget *owner)
    : ModalDialog(owner)
    , m_options(options)
{
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    // Plain text, so a description holding markup-like characters is shown as written.
    m_description->setTextFormat(Qt::PlainText);
    setStyleProperty(m_description, "textTone", QStringLiteral("muted"));
    body()->addWidget(m_description);

    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(options.placeholder);
    // Tab moves focus instead of typing a tab, so the keyboard can reach the buttons.
    m_field->setTabChangesFocus(true);
    sizes::setFixedHeight(m_field, kFieldHeight);
    body()->addWidget(new FormField(options.fieldLabel, m_field, this));
    connect(m_field, &QPlainTextEdit::textChanged, this, &DayTextDialog::refresh);

    addButton(QStringLiteral("Cancel"), ButtonRole::Cancel);
    m_confirm = addButton(options.confirmLabel, ButtonRole::Primary);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The enabled state is the gate that refresh() keeps, so confirmed only leaves when the
        // length rule holds and no write is pending.
        if (m_confirm->isEnabled())
            emit confirmed(text());
    });
    if (options.clearOnClose)
        connect(this, &ModalDialog::closed, m_field, &QPlainTextEdit::clear);
    refresh();
}

void DayTextDialog::setDescription(const QString &description)
{
    m_description->setText(description);
}

void DayTextDialog::bind(ApiMutation &mutation)
{
    connect(&mutation, &ApiMutation::pendingChanged, this, [this](bool pending) {
        m_pending = pending;
        refresh();
    });
}

QString DayTextDialog::text() const
{
    return m_field->toPlainText();
}

void DayTextDialog::refresh()
{
    m_confirm->setText(m_pending ? m_options.busyLabel : m_options.confirmLabel);
    // Example: with minLength 3, "  ab " trims to "ab" (2), so the button stays disabled; with
    // minLength 0 an empty field enables it.
    m_confirm->setEnabled(!m_pending && text().trimmed().size() >= m_options.minLength);
}

} // namespace tamrik

#include "moc_daytextdialog.cpp"
