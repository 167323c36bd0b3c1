#pragma once

#include <QWidget>

class QComboBox;

namespace tamrik {

// A choice of the six periods of periods(), labelled "Date range" unless the screen says otherwise.
class RangeSelect final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RangeSelect)

public:
    explicit RangeSelect(const QString &label = {}, QWidget *parent = nullptr);

    void setPeriod(const QString &code);
    QString period() const;
    QComboBox *choice() const { return m_choice; }

Q_SIGNALS:
    void periodChanged(const QString &code);

private:
    QComboBox *m_choice = nullptr;
};

} // namespace tamrik
