#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QListWidget;

namespace tamrik {

struct ComboOption
{
    QString value;
    QString label;
    // Shown at the right of the option and searched with its label.
    QString hint;
};

// A searchable choice. Closed, the field shows the chosen option's label; focused or typed in,
// it lists the options whose label and hint contain the typed text, and the arrow keys, Enter,
// the pointer and Escape work the list while the focus stays in the field.
class Combobox final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Combobox)

public:
    explicit Combobox(QWidget *parent = nullptr);
    ~Combobox() override;

    void setOptions(const QList<ComboOption> &options);
    const QList<ComboOption> &options() const { return m_options; }
    // The chosen value; empty for none.
    const QString &value() const { return m_value; }
    void setValue(const QString &value);
    // "Search…" unless set.
    void setPlaceholder(const QString &placeholder);
    // "Nothing to choose from yet" unless set.
    void setEmptyText(const QString &emptyText);
    void setInvalid(bool invalid);

    bool isOpen() const;
    // Opens the list with the focus in the field, or closes it, as a click or Escape does.
    void setOpen(bool open);
    // Chooses the listed option of a row, as a click on it does.
    void chooseListed(int row);
    // The chosen option's label; empty for none.
    QString chosenLabel() const;
    // Where a listed option is drawn, in screen coordinates.
    QRect optionRect(int row) const;
    // The options listed now, and the highlighted one (-1 for none).
    QList<ComboOption> listed() const { return m_listed; }
    int highlighted() const { return m_highlight; }
    // "No match" or the empty text while the list has nothing to offer, else empty.
    QString listMessage() const;

signals:
    // The user chose an option.
    void chosen(const QString &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ComboOption *chosenOption() const;
    void open();
    void close();
    void announceExpanded();
    void setHighlight(int row);
    void filter(const QString &text);
    void fillList();
    void showClosed();
    void placeList();
    bool insideDialog() const;

    QList<ComboOption> m_options;
    QList<ComboOption> m_listed;
    QString m_value;
    QString m_placeholder;
    QString m_emptyText;
    int m_highlight = -1;
    // A child of the window while open, so that it shows above dialogs.
    QPointer<QWidget> m_popup;
    QListWidget *m_list;
    QLabel *m_message;
};

} // namespace tamrik
