/*
 * Builds the shared sign-in screen as a row split into two halves. One half is a dark brand panel
 * with the mark, the name, the system name and the version. The other is a scroll area whose page
 * centres a column: a small brand, the subtitle, the form card and an area below the card. Screens
 * add their own widgets through the card() and below() layouts, and fill() places the layout edge
 * to edge in a screen. On each resize the layout's width decides which brand is shown.
 */
#include "signin/signinlayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "host/appidentity.h"
#include "host/brandmark.h"

namespace tamrik {

namespace {

// The panel's fill colour goes through the palette's Window role, which is what autoFillBackground
// paints.
const QColor kPanelColor(0x1c, 0x1a, 0x17);

class BrandMark final : public QWidget
{
public:
    // The height follows the mark's own proportions, so a mark built with a design width of 120
    // gets a height of 120 × kBrandMarkHeight / kBrandMarkWidth.
    BrandMark(double designWidth, QWidget *parent)
        : QWidget(parent)
    {
        sizes::setFixedSize(this, designWidth, designWidth * kBrandMarkHeight / kBrandMarkWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBrandMark(painter, QRectF(rect()));
    }
};

// The product's name in large spaced letters: on the dark panel, or above the narrow column.
QLabel *brandName(const QString &place, QWidget *parent)
{
    auto *name = new QLabel(QStringLiteral("TAMRIK"), parent);
    name->setAlignment(Qt::AlignHCenter);
    // The brand property tells the stylesheet whether the name sits on the panel or above the
    // column, so the two places can be styled apart.
    name->setProperty("brand", place);
    return name;
}

QWidget *makeBrandPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("brandPanel"));
    // Without autoFillBackground, the Window colour set next would not be painted behind the
    // panel's children.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kPanelColor);
    panel->setPalette(palette);

    auto *layout = new QVBoxLayout(panel);
    sizes::setSpacing(layout, Space::Medium);
    // The stretches above and below the mark, name and system line centre that group vertically,
    // while the version stays near the bottom above a page-sized gap.
    layout->addStretch();
    layout->addWidget(new BrandMark(120, panel), 0, Qt::AlignHCenter);
    sizes::addGap(layout, Space::Small);
    layout->addWidget(brandName(QStringLiteral("panel"), panel));

    auto *system = new QLabel(QStringLiteral("Gold Management System"), panel);
    system->setObjectName(QStringLiteral("brandSystem"));
    QFont smallCaps;
    smallCaps.setCapitalization(QFont::SmallCaps);
    system->setFont(smallCaps);
    system->setAlignment(Qt::AlignHCenter);
    layout->addWidget(system);
    layout->addStretch();

    auto *version = new QLabel(QStringLiteral("Version ") + kAppVersion, panel);
    version->setObjectName(QStringLiteral("brandVersion"));
    version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(version);
    sizes::addGap(layout, Space::Page);
    return panel;
}

} // namespace

SignInLayout *SignInLayout::fill(QWidget *screen, const QString &title, const QString &subtitle)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    // The zero-margin outer layout is what makes the sign-in layout fill the screen edge to edge;
    // the screen must not already have a layout, because Qt refuses a second one.
    auto *layout = new SignInLayout(title, subtitle, screen);
    outer->addWidget(layout);
    return layout;
}

SignInLayout::SignInLayout(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    // The title is never shown as text; it serves only as the accessible name, which setTitle
    // changes later.
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_brandPanel = makeBrandPanel(this);
    // Both halves get a stretch of 1, so they split the row evenly while the panel is shown; once
    // the panel is hidden, the scroll area takes the whole width.
    row->addWidget(m_brandPanel, 1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Being resizable stretches the side page to the viewport, which lets its stretches centre the
    // column; scrolling starts only when the content is taller than the view.
    scroll->setWidgetResizable(true);
    row->addWidget(scroll, 1);

    auto *side = new QWidget(scroll);
    side->setObjectName(QStringLiteral("signInSide"));
    scroll->setWidget(side);
    auto *sideLayout = new QVBoxLayout(side);
    sizes::setMargins(sideLayout, Space::Page, Space::Huge, Space::Page, Space::Huge);
    sideLayout->addStretch();

    auto *column = new QWidget(side);
    sizes::setMaximumWidth(column, Extent::SignInColumn);
    sizes::setMinimumWidth(column, Extent::SignInColumnMin);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(columnLayout, Space::Large);

    m_narrowBrand = new QWidget(column);
    auto *narrowLayout = new QVBoxLayout(m_narrowBrand);
    narrowLayout->setContentsMargins(0, 0, 0, 0);
    narrowLayout->addWidget(new BrandMark(72, m_narrowBrand), 0, Qt::AlignHCenter);
    narrowLayout->addWidget(brandName(QStringLiteral("column"), m_narrowBrand));
    columnLayout->addWidget(m_narrowBrand);

    m_subtitle = new QLabel(subtitle, column);
    m_subtitle->setObjectName(QStringLiteral("signInSubtitle"));
    m_subtitle->setProperty("textRole", QStringLiteral("subtitle"));
    m_subtitle->setAlignment(Qt::AlignHCenter);
    columnLayout->addWidget(m_subtitle);

    auto *card = new QFrame(column);
    card->setObjectName(QStringLiteral("signInCard"));
    m_card = new QVBoxLayout(card);
    sizes::setMargins(m_card, Space::Page);
    sizes::setSpacing(m_card, Space::Roomy);
    columnLayout->addWidget(card);

    m_below = new QVBoxLayout;
    sizes::setSpacing(m_below, Space::Snug);
    columnLayout->addLayout(m_below);

    // Centred by stretches rather than by alignment, so that wrapped texts in the column get
    // the height they need at the column's own width.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // A stretch of 1000 against 1 on each side gives the column nearly all the width, up to its
    // maximum, before the side stretches take the rest.
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    sideLayout->addLayout(centre);
    sideLayout->addStretch();
}

bool SignInLayout::isBrandPanelShown() const
{
    // isHidden reports the choice made in resizeEvent even before the window is shown, when
    // isVisible would still be false.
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
    // When sizes::px gives 1024 for kWideFrom, a layout 1100 wide shows the panel and hides the
    // column brand, while one 900 wide does the reverse; exactly one of the two is ever visible.
    const bool wide = width() >= sizes::px(this, kWideFrom);
    m_brandPanel->setVisible(wide);
    m_narrowBrand->setVisible(!wide);
    QWidget::resizeEvent(event);
}

} // namespace tamrik

#include "moc_signinlayout.cpp"
