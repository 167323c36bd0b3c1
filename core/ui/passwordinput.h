#pragma once

#include <QLineEdit>

class QAction;

namespace tamrik {

// A password field with an eye button at its right edge that shows or hides the text; the button
// is left out of the Tab order.
class PasswordInput final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordInput)

public:
    explicit PasswordInput(QWidget *parent = nullptr);

    bool isTextShown() const { return echoMode() == QLineEdit::Normal; }
    void setTextShown(bool shown);

private:
    QAction *m_toggle;
};

} // namespace tamrik
