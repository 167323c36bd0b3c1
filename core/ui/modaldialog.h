#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tamrik {

// A modal dialog drawn over the window of its owner: centred on a dimmed backdrop, a "Close"
// button at the top right, buttons at its foot right-aligned with the cancelling one first.
// Escape or a press on the backdrop closes it; while open, Tab keeps the focus inside; once
// closed, the focus goes back to what had it before.
class ModalDialog : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalDialog)

public:
    enum class ButtonRole { Cancel, Primary, Destructive };

    // The dialog lives as long as owner does.
    explicit ModalDialog(QWidget *owner);
    ~ModalDialog() override;

    void setTitle(const QString &title);
    QString title() const;
    // An icon before the title, in a colour; an empty name removes it.
    void setTitleIcon(const QString &iconName, const QColor &color = QColor());
    // While not closable, the "Close" button is hidden and Escape and presses outside do
    // nothing; the dialog closes only from code.
    void setClosable(bool closable);
    bool isClosable() const { return m_closable; }
    // Where the content goes, between the title and the buttons.
    QVBoxLayout *body() const { return m_body; }
    // A cancelling button closes the dialog when clicked.
    QPushButton *addButton(const QString &text, ButtonRole role);

    bool isOpen() const;
    void open();
    // Closes as cancelled.
    void reject();
    // Closes after the dialog's work is done.
    void accept();

signals:
    void rejected();
    void accepted();
    // After either.
    void closed();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> focusChain() const;
    void finish(bool accepted);
    void closeByUser();
    void place();

    QWidget *m_backdrop;
    bool m_backdropDying = false;
    QLabel *m_titleIcon;
    QLabel *m_title;
    QToolButton *m_close;
    QVBoxLayout *m_body;
    QHBoxLayout *m_buttons;
    QPointer<QWidget> m_returnFocus;
    bool m_closable = true;
};

} // namespace tamrik
