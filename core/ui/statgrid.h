#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tamrik {

// Figure cards in one column, two from a 640 px wide window (or as many as asked, such as one for
// sections that need the width), four (or as many as asked) from 1280 px; widths are zoomed
// pixels.
class StatGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatGrid)

public:
    explicit StatGrid(QWidget *parent = nullptr);

    void addCard(QWidget *card);
    void setWideColumns(int columns);
    void setMiddleColumns(int columns);
    // How the width is shared when the cards stand as many abreast as asked; even otherwise.
    void setWideStretches(const QList<int> &stretches);
    int columns() const { return m_columns; }
    static int columnsFor(int windowWidth, int wideColumns, double zoom, int middleColumns = 2);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    QGridLayout *m_grid;
    QList<QWidget *> m_cards;
    QWidget *m_watchedWindow = nullptr;
    int m_wideColumns = 4;
    int m_middleColumns = 2;
    QList<int> m_wideStretches;
    int m_columns = 0;
};

} // namespace tamrik
