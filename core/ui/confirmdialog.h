#pragma once

#include "core/ui/modaldialog.h"

class QPlainTextEdit;

namespace tamrik {

// Asks before a write that cannot simply be taken back, with an optional written reason of at
// least kMinReasonLength characters after trimming.
class ConfirmDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmDialog)

public:
    static constexpr int kMinReasonLength = 3;

    struct Options
    {
        QString title;
        QString description;
        QString confirmLabel;
        bool destructive = false;
        bool reasonRequired = false;
    };

    ConfirmDialog(const Options &options, QWidget *owner);

    // While pending the confirm button reads "Working…" and cannot be pressed.
    void setPending(bool pending);
    bool isPending() const { return m_pending; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPlainTextEdit *reasonEdit() const { return m_reason; }

signals:
    // The trimmed reason; empty when none is asked for. The dialog stays open until the page closes
    // it, so a refused write leaves it as it was.
    void confirmed(const QString &reason);

private:
    QString reason() const;
    void refresh();

    Options m_options;
    QPlainTextEdit *m_reason = nullptr;
    QPushButton *m_confirm;
    bool m_pending = false;
};

} // namespace tamrik
