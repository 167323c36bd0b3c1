/*
 * Tests the shell's local preferences. The zoom helpers step through the fixed levels 0.8, 0.9, 1,
 * 1.1, 1.25 and 1.5 and produce status text. LocalPreferences reads zoom, view flags and the
 * single-key flag from JSON texts in QSettings, falling back to defaults for anything not of the
 * exact expected form. Shell loads these at construction, writes each change back through the same
 * settings, and emits a change signal only when a value actually changes. It also tracks the one
 * open frame dialog.
 */
#include "core/shell/localpreferences.h"
#include "core/shell/shell.h"
#include "core/shell/zoom.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tamrik;

namespace {

// The preference keys are UTF-16 constants, turned into QString once for QSettings calls.
const QString kZoom = QString::fromUtf16(LocalPreferences::kZoomKey);
const QString kView = QString::fromUtf16(LocalPreferences::kViewKey);
const QString kSingleKeys = QString::fromUtf16(LocalPreferences::kSingleKeysKey);

// A preference file of its own per test, holding what is given as raw JSON texts.
struct Store
{
    Store()
        : settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
    {}

    QTemporaryDir dir;
    QSettings settings;
};

} // namespace

class TestShellPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomSteps_data();
    void zoomSteps();
    void zoomStatusText_data();
    void zoomStatusText();
    void storedZoom_data();
    void storedZoom();
    void storedView_data();
    void storedView();
    void storedSingleKeys_data();
    void storedSingleKeys();
    void shellStoresEveryChange();
    void zoomInAtTheTopChangesNothing();
    void viewFlagMergesIntoStoredObject();
    void oneFrameDialogAtATime();
};

void TestShellPreferences::zoomSteps_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");

    // At each end the step stays put: zooming in from 1.5 gives 1.5 and zooming out from 0.8 gives
    // 0.8.
    QTest::addRow("0.8") << 0.8 << 0.9 << 0.8;
    QTest::addRow("0.9") << 0.9 << 1.0 << 0.8;
    QTest::addRow("1") << 1.0 << 1.1 << 0.9;
    QTest::addRow("1.1") << 1.1 << 1.25 << 1.0;
    QTest::addRow("1.25") << 1.25 << 1.5 << 1.1;
    QTest::addRow("1.5") << 1.5 << 1.5 << 1.25;
}

void TestShellPreferences::zoomSteps()
{
    QFETCH(double, from);
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(zoomedIn(from), in);
    QCOMPARE(zoomedOut(from), out);
}

void TestShellPreferences::zoomStatusText_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");

    // At actual size the status text is empty; otherwise it shows the level as a whole percentage.
    QTest::addRow("actual size shows nothing") << 1.0 << QString();
    QTest::addRow("1.25") << 1.25 << "Zoom 125%";
    QTest::addRow("0.8") << 0.8 << "Zoom 80%";
    QTest::addRow("1.1") << 1.1 << "Zoom 110%";
}

void TestShellPreferences::zoomStatusText()
{
    QFETCH(double, zoom);
    QFETCH(QString, text);
    QCOMPARE(tamrik::zoomStatusText(zoom), text);
}

void TestShellPreferences::storedZoom_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("zoom");

    QTest::addRow("missing") << QVariant() << 1.0;
    QTest::addRow("a level") << QVariant("1.25") << 1.25;
    QTest::addRow("lowest") << QVariant("0.8") << 0.8;
    QTest::addRow("highest") << QVariant("1.5") << 1.5;
    // Only an exact level is accepted: 1.3, 2, a JSON string, an array, a list or broken JSON all
    // give 1.0.
    QTest::addRow("1.3 is no level") << QVariant("1.3") << 1.0;
    QTest::addRow("beyond the top") << QVariant("2") << 1.0;
    QTest::addRow("a text") << QVariant("\"1.25\"") << 1.0;
    QTest::addRow("in an array") << QVariant("[1.25]") << 1.0;
    QTest::addRow("two values") << QVariant("1.25,1.5") << 1.0;
    QTest::addRow("unreadable") << QVariant("{zoom") << 1.0;
}

void TestShellPreferences::storedZoom()
{
    QFETCH(QVariant, stored);
    QFETCH(double, zoom);
    Store store;
    // Invalid QVariant rows leave the key unset to test the missing case.
    if (stored.isValid())
        store.settings.setValue(kZoom, stored);
    QCOMPARE(LocalPreferences(store.settings).zoom(), zoom);
}

void TestShellPreferences::storedView_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statusBar");

    QTest::addRow("missing") << QVariant() << true << true;
    QTest::addRow("toolbar off") << QVariant(R"({"toolbar":false})") << false << true;
    QTest::addRow("both off") << QVariant(R"({"toolbar":false,"statusBar":false})") << false
                              << false;
    // Only a JSON false turns a flag off; 0 and the text "false" keep the default true.
    QTest::addRow("zero is not false") << QVariant(R"({"statusBar":0})") << true << true;
    QTest::addRow("text false is not false")
        << QVariant(R"({"statusBar":"false"})") << true << true;
    // Anything other than a JSON object leaves both bars shown.
    QTest::addRow("not an object") << QVariant("false") << true << true;
    QTest::addRow("an array") << QVariant("[false,false]") << true << true;
    QTest::addRow("unreadable") << QVariant(R"({"toolbar":fal)") << true << true;
}

void TestShellPreferences::storedView()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, toolbar);
    QFETCH(bool, statusBar);
    Store store;
    if (stored.isValid())
        store.settings.setValue(kView, stored);
    QCOMPARE(LocalPreferences(store.settings).view(), (ViewFlags{toolbar, statusBar}));
}

void TestShellPreferences::storedSingleKeys_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");

    QTest::addRow("missing") << QVariant() << true;
    QTest::addRow("false") << QVariant("false") << false;
    QTest::addRow("true") << QVariant("true") << true;
    // As with the view flags, 0 and a quoted "false" are not booleans, so the default true stays.
    QTest::addRow("zero is no boolean") << QVariant("0") << true;
    QTest::addRow("a text") << QVariant("\"false\"") << true;
}

void TestShellPreferences::storedSingleKeys()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    Store store;
    if (stored.isValid())
        store.settings.setValue(kSingleKeys, stored);
    QCOMPARE(LocalPreferences(store.settings).singleKeys(), on);
}

void TestShellPreferences::shellStoresEveryChange()
{
    Store store;
    {
        Shell shell(store.settings);
        QCOMPARE(shell.zoom(), 1.0);
        QSignalSpy zooms(&shell, &Shell::zoomChanged);
        shell.zoomIn();
        shell.zoomIn();
        QCOMPARE(zooms.count(), 2);
        // Two steps in from 1.0 go 1.1 and then 1.25; the signal carries the new zoom.
        QCOMPARE(zooms.last().first().toDouble(), 1.25);
        shell.setSingleKeys(false);
        shell.setStatusBarVisible(false);
    }
    // Values are stored as JSON text, so the zoom is "1.25" and the flag "false".
    QCOMPARE(store.settings.value(kZoom).toString(), QStringLiteral("1.25"));
    QCOMPARE(store.settings.value(kSingleKeys).toString(), QStringLiteral("false"));

    // Read back as the next start would.
    QSettings reopened(store.dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
    Shell next(reopened);
    QCOMPARE(next.zoom(), 1.25);
    QCOMPARE(next.singleKeys(), false);
    // Only the status bar was hidden; the toolbar keeps its default.
    QCOMPARE(next.view(), (ViewFlags{true, false}));
    next.zoomToActualSize();
    QCOMPARE(next.zoom(), 1.0);
    // Actual size is stored as "1", not removed.
    QCOMPARE(reopened.value(kZoom).toString(), QStringLiteral("1"));
}

void TestShellPreferences::zoomInAtTheTopChangesNothing()
{
    Store store;
    store.settings.setValue(kZoom, QStringLiteral("1.5"));
    Shell shell(store.settings);
    QSignalSpy zooms(&shell, &Shell::zoomChanged);
    shell.zoomIn();
    QCOMPARE(shell.zoom(), 1.5);
    // No signal when a zoom step leaves the level unchanged.
    QCOMPARE(zooms.count(), 0);
    shell.zoomOut();
    QCOMPARE(shell.zoom(), 1.25);
}

void TestShellPreferences::viewFlagMergesIntoStoredObject()
{
    Store store;
    // The stored object holds only statusBar; setting the toolbar must keep that value.
    store.settings.setValue(kView, QStringLiteral(R"({"statusBar":false})"));
    Shell shell(store.settings);
    QSignalSpy views(&shell, &Shell::viewChanged);
    shell.setToolbarVisible(false);
    QCOMPARE(views.count(), 1);
    QCOMPARE(shell.view(), (ViewFlags{false, false}));
    QCOMPARE(LocalPreferences(store.settings).view(), (ViewFlags{false, false}));
    shell.setStatusBarVisible(true);
    // Each flag change is written at once, keeping the other stored flag.
    QCOMPARE(LocalPreferences(store.settings).view(), (ViewFlags{false, true}));
}

void TestShellPreferences::oneFrameDialogAtATime()
{
    Store store;
    Shell shell(store.settings);
    QSignalSpy dialogs(&shell, &Shell::dialogChanged);
    shell.openDialog(FrameDialog::Shortcuts);
    // Opening the dialog already open emits nothing, so the three signals are Shortcuts, About and
    // the close.
    shell.openDialog(FrameDialog::Shortcuts);
    shell.openDialog(FrameDialog::About);
    QCOMPARE(shell.dialog(), FrameDialog::About);
    shell.closeDialog();
    QCOMPARE(shell.dialog(), FrameDialog::None);
    QCOMPARE(dialogs.count(), 3);
}

QTEST_GUILESS_MAIN(TestShellPreferences)
#include "tst_shellpreferences.moc"
