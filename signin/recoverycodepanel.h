#pragma once

#include <QFrame>

class QLabel;
class QPrinter;
class QPushButton;

namespace tamrik {

// The recovery code in the warning tone, with why it matters, "Print it" (the view it stands in,
// through the print dialog) and "Copy" (which reads "Copied" for 2 s once the clipboard took it).
class RecoveryCodePanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecoveryCodePanel)

public:
    static constexpr int kCopiedForMs = 2'000;

    // printedView is what "Print it" prints: the screen's card.
    RecoveryCodePanel(const QString &code, QWidget *printedView, QWidget *parent = nullptr);

    QString code() const;

    // Lays the view out on one page of the printer, scaled to fit; false when the printer
    // could not be drawn on.
    static bool printView(QWidget *view, QPrinter &printer);

private:
    void copy();
    void print();

    QLabel *m_code = nullptr;
    QPushButton *m_copy = nullptr;
    QWidget *m_printedView = nullptr;
};

} // namespace tamrik
