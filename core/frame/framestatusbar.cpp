/*
 * Builds the bottom status row and keeps its labels current. The money or day figures and the
 * stock figure are redrawn from FrameReads each time it emits changed, the clock is redrawn by a
 * repeating timer, and the zoom changes only when setZoom is called. Which figures show depends on
 * the role: a role that holds money sees its own holding, and otherwise a role with SeeAll sees
 * whether the day is closed and the gold in stock. A label with empty text is hidden, and the text
 * getters read back exactly what the labels show.
 */
#include "core/frame/framestatusbar.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>

#include "core/formats.h"
#include "core/frame/framereads.h"
#include "core/session/companyunits.h"
#include "core/shell/usertexts.h"
#include "core/shell/zoom.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

FrameStatusBar::FrameStatusBar(const QString &fullName,
                               Role role,
                               FrameReads &reads,
                               const CompanyUnits &units,
                               QWidget *parent)
    : QFrame(parent)
    , m_role(role)
    , m_reads(reads)
    , m_units(units)
{
    setObjectName(QStringLiteral("frameStatusBar"));
    auto *row = new QHBoxLayout(this);
    sizes::setMargins(row, Space::Medium, Space::None, Space::Medium, Space::None);
    sizes::setSpacing(row, Space::Snug);

    const auto label = [this](const QString &name) {
        auto *text = new QLabel(this);
        text->setObjectName(name);
        text->setTextFormat(Qt::PlainText);
        return text;
    };
    m_user = label(QStringLiteral("statusUser"));
    m_user->setText(statusBarUserText(fullName, role));
    m_firstDot = label(QStringLiteral("statusDot"));
    m_first = label(QStringLiteral("statusMoneyOrDay"));
    m_stock = label(QStringLiteral("statusStock"));
    m_zoom = label(QStringLiteral("statusZoom"));
    m_clock = label(QStringLiteral("statusClock"));
    row->addWidget(m_user);
    sizes::addGap(row, Space::Cosy);
    row->addWidget(m_firstDot, 0, Qt::AlignVCenter);
    row->addWidget(m_first);
    sizes::addGap(row, Space::Cosy);
    row->addWidget(m_stock);
    row->addStretch(1);
    row->addWidget(m_zoom);
    sizes::addGap(row, Space::Cosy);
    row->addWidget(m_clock);

    // The connection is made before the first refreshFigures, so a read that lands after
    // construction still reaches the labels; the first call shows whatever the reads already hold,
    // and labels for reads that are still empty stay hidden.
    connect(&reads, &FrameReads::changed, this, &FrameStatusBar::refreshFigures);
    m_clockTimer.setInterval(kClockInterval);
    connect(&m_clockTimer, &QTimer::timeout, this, &FrameStatusBar::refreshClock);
    m_clockTimer.start();
    refreshFigures();
    refreshClock();
    applySizes();
}

void FrameStatusBar::applySizes()
{
    sizes::setFixedHeight(this, Extent::StatusBar);
    sizes::setFixedSize(m_firstDot, Extent::Dot, Extent::Dot);
}

// The style sheet picks the dot colour through the "dot" property, and a property change alone
// does not restyle a widget, so unpolish and polish make the new tone take effect. An empty tone
// hides the dot instead of leaving it uncoloured.
void FrameStatusBar::setDot(QLabel *dot, const char *tone)
{
    dot->setProperty("dot", QString::fromLatin1(tone));
    dot->setVisible(tone[0] != '\0');
    dot->style()->unpolish(dot);
    dot->style()->polish(dot);
}

void FrameStatusBar::refreshFigures()
{
    QString first;
    const char *dot = "";
    QString stock;
    // The branches are exclusive: a role that holds money never sees the day state or the stock,
    // even if it also has SeeAll.
    if (holdsMoney(m_role)) {
        if (const std::optional<qint64> holding = m_reads.myHoldingPesewas()) {
            // A zero or negative holding both give the warning text; only a positive holding is
            // formatted, e.g. "Holding " followed by formatMoney of the pesewas.
            if (*holding <= 0) {
                dot = "warning";
                first = QStringLiteral("No money assigned to you");
            } else {
                dot = "success";
                first = QStringLiteral("Holding ") + formatMoney(*holding);
            }
        }
    } else if (can(m_role, Capability::SeeAll)) {
        if (const std::optional<bool> closed = m_reads.dayClosed()) {
            // An open day shows its text with no dot, because the empty tone makes setDot hide the
            // dot.
            dot = *closed ? "success" : "";
            first = *closed ? QStringLiteral("Day closed") : QStringLiteral("Day open");
        }
        if (const std::optional<qint64> weight = m_reads.stockWeightMg())
            stock = QStringLiteral("Gold in stock ") + m_units.formatWeight(*weight);
    }
    setDot(m_firstDot, dot);
    m_first->setText(first);
    m_first->setVisible(!first.isEmpty());
    m_stock->setText(stock);
    m_stock->setVisible(!stock.isEmpty());
}

// The timer fires every kClockInterval, so the minute shown can lag the real time by up to that
// interval.
void FrameStatusBar::refreshClock()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    m_clock->setText(locale.toString(now.date(), QStringLiteral("ddd d MMM")) + u' '
                     + locale.toString(now.time(), QLocale::ShortFormat));
}

void FrameStatusBar::setZoom(double zoom)
{
    m_zoom->setText(zoomStatusText(zoom));
    m_zoom->setVisible(!m_zoom->text().isEmpty());
}

QString FrameStatusBar::userText() const
{
    return m_user->text();
}

// Only the visible figures are joined, e.g. "Day closed | Gold in stock …" for a SeeAll role,
// while a money holder gets the holding text alone.
QString FrameStatusBar::figuresText() const
{
    QStringList parts;
    for (const QLabel *label : {m_first, m_stock}) {
        if (!label->text().isEmpty())
            parts.append(label->text());
    }
    return parts.join(QStringLiteral(" | "));
}

QString FrameStatusBar::zoomText() const
{
    return m_zoom->text();
}

QString FrameStatusBar::clockText() const
{
    return m_clock->text();
}

} // namespace tamrik

#include "moc_framestatusbar.cpp"
