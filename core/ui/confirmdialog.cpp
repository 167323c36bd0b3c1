/*
 * Builds a confirmation dialog from its Options: a muted description, an optional reason box,
 * Cancel, and a confirm button styled destructive or primary. refresh() keeps the confirm button's
 * text and enabled state in step with the pending flag and the trimmed reason length. It runs at
 * construction, on every reason edit and on setPending.
 */
#include "core/ui/confirmdialog.h"

#include "core/ui/formfield.h"
#include "core/ui/sizes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {
constexpr int kReasonHeight = 88;
}

ConfirmDialog::ConfirmDialog(const Options &options, QWidget *owner)
    : ModalDialog(owner)
    , m_options(options)
{
    setTitle(options.title);
    auto *description = new QLabel(options.description, this);
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    description->setProperty("textTone", QStringLiteral("muted"));
    body()->addWidget(description);

    if (options.reasonRequired) {
        m_reason = new QPlainTextEdit(this);
        m_reason->setPlaceholderText(QStringLiteral("Why is this being done?"));
        m_reason->setTabChangesFocus(true);
        sizes::setFixedHeight(m_reason, kReasonHeight);
        body()->addWidget(new FormField(QStringLiteral("Reason"), m_reason, this));
        connect(m_reason, &QPlainTextEdit::textChanged, this, &ConfirmDialog::refresh);
    }

    addButton(QStringLiteral("Cancel"), ButtonRole::Cancel);
    m_confirm = addButton(options.confirmLabel,
                          options.destructive ? ButtonRole::Destructive : ButtonRole::Primary);
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        // The signal is emitted only while the button is enabled, so a pending write or a reason
        // that is too short never confirms.
        if (m_confirm->isEnabled())
            emit confirmed(reason());
    });
    connect(this, &ModalDialog::closed, this, [this] {
        // Clearing on close means the next opening of the same dialog starts with an empty reason.
        if (m_reason)
            m_reason->clear();
    });
    refresh();
}

void ConfirmDialog::setPending(bool pending)
{
    m_pending = pending;
    refresh();
}

QString ConfirmDialog::reason() const
{
    return m_reason ? m_reason->toPlainText().trimmed() : QString();
}

void ConfirmDialog::refresh()
{
    // For example, "  ok " trims to "ok"; its length 2 is below 3, so the button stays disabled.
    const bool reasonMissing = m_options.reasonRequired && reason().size() < kMinReasonLength;
    m_confirm->setText(m_pending ? QStringLiteral("Working…") : m_options.confirmLabel);
    m_confirm->setEnabled(!m_pending && !reasonMissing);
}

} // namespace tamrik

#include "moc_confirmdialog.cpp"
