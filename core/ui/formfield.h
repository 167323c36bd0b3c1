#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tamrik {

// A label above its control and, under it, the field's error in the danger colour or, when there
// is none, its hint in muted text.
class FormField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormField)

public:
    FormField(const QString &label, QWidget *control, QWidget *parent = nullptr);

    QWidget *control() const { return m_control; }
    QString label() const;
    // A label that follows another choice of the form; the control's accessible name follows it.
    void setLabel(const QString &label);
    const QString &error() const { return m_error; }
    // An empty text removes the error and brings the hint back.
    void setError(const QString &error);
    void setHint(const QString &hint);
    // What shows under the control: the error, else the hint.
    QString message() const;

private:
    void refresh();

    QWidget *m_control;
    QLabel *m_label;
    QLabel *m_message;
    QString m_error;
    QString m_hint;
};

// Marks a control as holding a wrong value: the style sheet draws its border in the danger colour.
void markInvalid(QWidget *control, bool invalid);

} // namespace tamrik
