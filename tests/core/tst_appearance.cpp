/*
 * Checks that Appearance clamps a requested zoom and announces only real changes, and that widgets
 * sized through the sizes helpers follow the zoom, whether they are already shown when it changes
 * or built while zoomed. Screen builds a small layout solely through those helpers, so each
 * expected pixel size is a base size times the zoom.
 */
#include "core/ui/appearance.h"

#include "core/ui/sizes.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

using namespace tamrik;

namespace {

// A small screen whose sizes are all set through the theme's helpers.
struct Screen
{
    Screen()
        : layout(new QVBoxLayout(&window))
        , button(new QPushButton(QStringLiteral("Save"), &window))
        , label(new QLabel(&window))
    {
        sizes::setMargins(layout, Space::Page, Space::Small, Space::Page, Space::Small);
        sizes::setSpacing(layout, Space::Medium);
        sizes::setFixedHeight(button, Extent::Button);
        sizes::showIcon(label, QStringLiteral("check"), Extent::Icon, Qt::black);
        layout->addWidget(button);
        sizes::addGap(layout, Space::Large);
        layout->addWidget(label);
    }

    // Item 0 is the button, item 1 the spacer that addGap inserted, and item 2 the label.
    int gap() const { return layout->itemAt(1)->spacerItem()->sizeHint().height(); }

    QWidget window;
    QVBoxLayout *layout;
    QPushButton *button;
    QLabel *label;
};

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomIsClampedAndAnnounced_data();
    void zoomIsClampedAndAnnounced();
    void openScreenFollowsTheZoom();
    void screenBuiltWhileZoomedShowsZoomed();
};

void TestAppearance::zoomIsClampedAndAnnounced_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("zoom");
    QTest::addRow("a level") << 1.25 << 1.25;
    QTest::addRow("above the largest") << 2.0 << 1.5;
    // Out-of-range requests are clamped: 2.0 becomes 1.5 and 0.5 becomes 0.8.
    QTest::addRow("below the smallest") << 0.5 << 0.8;
}

void TestAppearance::zoomIsClampedAndAnnounced()
{
    QFETCH(double, asked);
    QFETCH(double, zoom);
    Appearance appearance;
    QSignalSpy changed(&appearance, &Appearance::zoomChanged);
    appearance.setZoom(asked);
    QCOMPARE(appearance.zoom(), zoom);
    QCOMPARE(changed.count(), 1);
    // Asking for the same zoom again emits no second zoomChanged.
    appearance.setZoom(asked);
    QCOMPARE(changed.count(), 1);
}

void TestAppearance::openScreenFollowsTheZoom()
{
    Appearance appearance;
    Screen screen;
    screen.window.show();
    // Base sizes at zoom 1: page margin 24, small margin 8, button 36 and large gap 16.
    QCOMPARE(screen.layout->contentsMargins(), QMargins(24, 8, 24, 8));
    QCOMPARE(screen.button->height(), 36);
    QCOMPARE(screen.gap(), 16);

    // The already shown screen rescales: 24 × 1.25 = 30, 8 × 1.25 = 10, 36 × 1.25 = 45 and 16 ×
    // 1.25 = 20; spacing 15 and icon 20 imply bases of 12 and 16.
    appearance.setZoom(1.25);
    QCOMPARE(screen.layout->contentsMargins(), QMargins(30, 10, 30, 10));
    QCOMPARE(screen.layout->spacing(), 15);
    QCOMPARE(screen.button->height(), 45);
    QCOMPARE(screen.gap(), 20);
    QCOMPARE(screen.label->pixmap().deviceIndependentSize().toSize(), QSize(20, 20));
    QCOMPARE(sizes::zoomOf(screen.button), 1.25);
}

void TestAppearance::screenBuiltWhileZoomedShowsZoomed()
{
    Appearance appearance;
    // Zoom is set before the screen exists; at 1.5 the sizes are 36, 12, 54 and 24, and the pixel
    // font 21 is 14 × 1.5.
    appearance.setZoom(1.5);
    Screen screen;
    screen.window.show();
    QCOMPARE(screen.layout->contentsMargins(), QMargins(36, 12, 36, 12));
    QCOMPARE(screen.button->height(), 54);
    QCOMPARE(screen.gap(), 24);
    QCOMPARE(screen.button->font().pixelSize(), 21);
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
