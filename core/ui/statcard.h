#pragma once

#include "core/ui/theme.h"

#include <QFrame>

#include <optional>

class QHBoxLayout;
class QLabel;

namespace tamrik {

// A figure card: the label small and muted with an optional action at its right, the value large
// in tabular digits coloured by the tone (none: ordinary text), the note small and muted under it.
class StatCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatCard)

public:
    explicit StatCard(const QString &label,
                      const QString &value = {},
                      const QString &note = {},
                      QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setValue(const QString &value);
    void setNote(const QString &note);
    // Success, warning or danger; none (or another tone) keeps the default colour.
    void setTone(std::optional<Tone> tone);
    void setAction(QWidget *action);

    QString label() const;
    QString value() const;
    QString note() const;

private:
    QHBoxLayout *m_top;
    QLabel *m_label;
    QLabel *m_value;
    QLabel *m_note;
    QWidget *m_action = nullptr;
};

} // namespace tamrik
