#pragma once

#include "core/ui/modaldialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tamrik {

class ApiMutation;

// The close and reopen dialogs: a sentence, one multi-line field and a confirming button that
// reads its busy label while the write runs. The dialog stays alive between openings; whether
// the text survives a cancel is the caller's choice.
class DayTextDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayTextDialog)

public:
    struct Options
    {
        QString fieldLabel;
        QString placeholder;
        QString confirmLabel;
        QString busyLabel;
        // The confirm button waits for this many characters after trimming.
        int minLength = 0;
        // Any close empties the field; otherwise only a success does.
        bool clearOnClose = false;
    };

    DayTextDialog(const Options &options, QWidget *owner);

    void setDescription(const QString &description);
    // Follows the write: while it is pending the button shows the busy label and is disabled.
    void bind(ApiMutation &mutation);

    QString text() const;
    QLabel *description() const { return m_description; }
    QPlainTextEdit *field() const { return m_field; }
    QPushButton *confirmButton() const { return m_confirm; }

signals:
    // The text as typed.
    void confirmed(const QString &text);

private:
    void refresh();

    Options m_options;
    QLabel *m_description;
    QPlainTextEdit *m_field;
    QPushButton *m_confirm;
    bool m_pending = false;
};

} // namespace tamrik
