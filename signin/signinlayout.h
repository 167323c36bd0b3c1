#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tamrik {

// The layout every screen outside the frame shares: on a wide window a dark brand panel on the
// left half and the screen's column centred on the right; on a narrow one the mark and the name
// above the column. The column holds the subtitle, a card with the form and the links under it.
class SignInLayout final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInLayout)

public:
    static constexpr int kWideFrom = 1024;

    SignInLayout(const QString &title, const QString &subtitle, QWidget *parent = nullptr);
    // The layout filling the whole of screen, edge to edge.
    static SignInLayout *fill(QWidget *screen, const QString &title, const QString &subtitle);

    // The card's layout, for the form.
    QVBoxLayout *card() const { return m_card; }
    // Under the card, for links.
    QVBoxLayout *below() const { return m_below; }
    bool isBrandPanelShown() const;
    // A screen that changes its view (a done view, the check-your-email view) renames itself.
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_brandPanel = nullptr;
    QWidget *m_narrowBrand = nullptr;
    QLabel *m_subtitle = nullptr;
    QVBoxLayout *m_card = nullptr;
    QVBoxLayout *m_below = nullptr;
};

} // namespace tamrik
