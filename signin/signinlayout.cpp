#include "signin/signinlayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/theme.h"
#include "host/appidentity.h"
#include "host/brandmark.h"

namespace tamrik {

namespace {

const QColor kPanelColor(0x1c, 0x1a, 0x17);

class BrandMark final : public QWidget
{
public:
    BrandMark(double designWidth, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(Theme::px(designWidth),
                     Theme::px(designWidth * kBrandMarkHeight / kBrandMarkWidth));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBrandMark(painter, QRectF(rect()));
    }
};

QLabel *brandName(double size, const QColor &color, QWidget *parent)
{
    auto *name = new QLabel(QStringLiteral("TAMRIK"), parent);
    QFont font = Theme::font(size, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, Theme::px(size * 0.3));
    name->setFont(font);
    name->setAlignment(Qt::AlignHCenter);
    // The application's style sheet sets every widget's text size; this one is larger.
    name->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600;")
                            .arg(color.name())
                            .arg(Theme::px(size)));
    return name;
}

QWidget *makeBrandPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("brandPanel"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kPanelColor);
    panel->setPalette(palette);

    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(Theme::px(12));
    layout->addStretch();
    layout->addWidget(new BrandMark(120, panel), 0, Qt::AlignHCenter);
    layout->addSpacing(Theme::px(8));
    layout->addWidget(brandName(30, QColor(0xf4, 0xf1, 0xea), panel));

    auto *system = new QLabel(QStringLiteral("Gold Management System"), panel);
    QFont systemFont = Theme::font(12, QFont::Medium);
    systemFont.setCapitalization(QFont::SmallCaps);
    systemFont.setLetterSpacing(QFont::AbsoluteSpacing, Theme::px(1.5));
    system->setFont(systemFont);
    system->setAlignment(Qt::AlignHCenter);
    system->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(kBrandGold.name()).arg(Theme::px(13)));
    layout->addWidget(system);
    layout->addStretch();

    auto *version = new QLabel(QStringLiteral("Version ") + kAppVersion, panel);
    version->setObjectName(QStringLiteral("brandVersion"));
    version->setFont(Theme::font(11));
    version->setAlignment(Qt::AlignHCenter);
    version->setStyleSheet(QStringLiteral("color: #8a847a;"));
    layout->addWidget(version);
    layout->addSpacing(Theme::px(24));
    return panel;
}

} // namespace

SignInLayout *SignInLayout::fill(QWidget *screen, const QString &title, const QString &subtitle)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *layout = new SignInLayout(title, subtitle, screen);
    outer->addWidget(layout);
    return layout;
}

SignInLayout::SignInLayout(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_brandPanel = makeBrandPanel(this);
    row->addWidget(m_brandPanel, 1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    row->addWidget(scroll, 1);

    auto *side = new QWidget(scroll);
    side->setObjectName(QStringLiteral("signInSide"));
    scroll->setWidget(side);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(Theme::px(24), Theme::px(32), Theme::px(24), Theme::px(32));
    sideLayout->addStretch();

    auto *column = new QWidget(side);
    column->setMaximumWidth(Theme::px(384));
    column->setMinimumWidth(Theme::px(340));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(Theme::px(16));

    m_narrowBrand = new QWidget(column);
    auto *narrowLayout = new QVBoxLayout(m_narrowBrand);
    narrowLayout->setContentsMargins(0, 0, 0, 0);
    narrowLayout->addWidget(new BrandMark(72, m_narrowBrand), 0, Qt::AlignHCenter);
    narrowLayout->addWidget(brandName(22, Theme::text(), m_narrowBrand));
    columnLayout->addWidget(m_narrowBrand);

    m_subtitle = new QLabel(subtitle, column);
    m_subtitle->setObjectName(QStringLiteral("signInSubtitle"));
    m_subtitle->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: 600;").arg(Theme::px(22)));
    m_subtitle->setAlignment(Qt::AlignHCenter);
    columnLayout->addWidget(m_subtitle);

    auto *card = new QFrame(column);
    card->setObjectName(QStringLiteral("signInCard"));
    card->setStyleSheet(
        QStringLiteral("#signInCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(Theme::surface().name(), Theme::line().name())
            .arg(Theme::px(8)));
    m_card = new QVBoxLayout(card);
    m_card->setContentsMargins(Theme::px(24), Theme::px(24), Theme::px(24), Theme::px(24));
    m_card->setSpacing(Theme::px(14));
    columnLayout->addWidget(card);

    m_below = new QVBoxLayout;
    m_below->setSpacing(Theme::px(6));
    columnLayout->addLayout(m_below);

    // Centred by stretches rather than by alignment, so that wrapped texts in the column get
    // the height they need at the column's own width.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    sideLayout->addLayout(centre);
    sideLayout->addStretch();
}

bool SignInLayout::isBrandPanelShown() const
{
    return !m_brandPanel->isHidden();
}

void SignInLayout::setTitle(const QString &title)
{
    setAccessibleName(title);
}

void SignInLayout::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

QString SignInLayout::subtitle() const
{
    return m_subtitle->text();
}

void SignInLayout::resizeEvent(QResizeEvent *event)
{
    const bool wide = width() >= Theme::px(kWideFrom);
    m_brandPanel->setVisible(wide);
    m_narrowBrand->setVisible(!wide);
    QWidget::resizeEvent(event);
}

} // namespace tamrik
