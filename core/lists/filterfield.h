#pragma once

#include <QWidget>

class QLabel;

namespace tamrik {

// A filter's label in small muted text above its control, at least 8 rem wide.
class FilterField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterField)

public:
    FilterField(const QString &label, QWidget *control, QWidget *parent = nullptr);

    QString label() const;
    QWidget *control() const { return m_control; }

private:
    QLabel *m_label;
    QWidget *m_control;
};

} // namespace tamrik
