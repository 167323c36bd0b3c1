#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace tamrik {

// The digits of typed text, at most two: "221" gives "22", "2a1" gives "21".
QString karatFilterText(const QString &typed);

// "Karat": a short numeric field with placeholder "Any"; empty means no filter.
class KaratFilter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KaratFilter)

public:
    explicit KaratFilter(QWidget *parent = nullptr);

    void setKarat(std::optional<int> karat);
    std::optional<int> karat() const;
    QLineEdit *field() const { return m_field; }

Q_SIGNALS:
    void karatChanged(std::optional<int> karat);

private:
    QLineEdit *m_field;
};

} // namespace tamrik
