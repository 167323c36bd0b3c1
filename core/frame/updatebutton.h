#pragma once

#include <QToolButton>

#include <optional>

namespace tamrik {

// The header's update button: "Update to version …" in the primary colour with a small red dot
// while an update is known, otherwise "Check for updates" in a muted colour.
class UpdateButton final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateButton)

public:
    static constexpr int kDot = 7;

    explicit UpdateButton(QWidget *parent = nullptr);

    void setKnownVersion(const std::optional<QString> &version);
    bool hasUpdate() const { return m_version.has_value(); }

Q_SIGNALS:
    void openUpdateRequested();
    void checkRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_version;
};

} // namespace tamrik
