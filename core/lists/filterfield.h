#pragma once

#include "core/formats.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;

namespace tamrik {

// A filter's label in small muted text above its control, at least 8 rem wide.
class FilterField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterField)

public:
    FilterField(const QString &label, QWidget *control, QWidget *parent = nullptr);
    // The control made inside the field: a combo box that moves once made builds its list again.
    FilterField(const QString &label,
                const std::function<QWidget *(QWidget *field)> &makeControl,
                QWidget *parent = nullptr);

    // A choice over a label table whose first item, everything (no code), filters nothing; the
    // combo box is handed back through box.
    static FilterField *choice(const QString &label,
                               const QString &objectName,
                               const QString &everything,
                               const LabelTable &labels,
                               QComboBox *&box,
                               QWidget *parent);

    QString label() const;
    QWidget *control() const { return m_control; }

private:
    void layOut(const QString &label);

    QLabel *m_label;
    QWidget *m_control;
};

} // namespace tamrik
