/*
 * Drives the real settings page against a live server, signed in as the administrator. Screen
 * opens /settings through LiveClient, waits for the record to load, edits fields with simulated
 * keys and clicks, and reads what was stored straight from the server with the admin token. The
 * cases cover when saving is enabled, which fields reach the server, idle validation, and the logo
 * panel's upload, refusal and removal flows. Each case builds its own LiveCompany, so server state
 * never carries over between cases.
 */
#include "admin/settingspage.h"

#include "admin/adminroutes.h"
#include "admin/logoeditor.h"
#include "admin/logoimage.h"
#include "admin/logopanel.h"
#include "admin/logopreview.h"
#include "admin/profilesection.h"
#include "core/lists/querystate.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Upper bound in milliseconds for each QTRY wait on a server round trip.
constexpr int kWait = 20000;

RouteTable adminRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerAdminRoutes(routes);
    return routes;
}

// The settings screen signed in as the administrator, once its record has loaded.
struct Screen
{
    explicit Screen(LiveCompany &company)
        : company(company)
        , client(company, LiveClient::As::Admin, adminRoutes())
    {
        // Opening only starts the load. Callers must wait for loaded() before touching the form.
        client.open(QStringLiteral("/settings"));
    }

    SettingsPage *page() const { return qobject_cast<SettingsPage *>(client.page()); }
    // Both the content state and the profile section must be present, because every helper below
    // goes through profile().
    bool loaded() const
    {
        return page() && page()->state()->shown() == QueryState::Shown::Content
               && page()->profile();
    }
    ProfileSection *profile() const { return page()->profile(); }
    LogoPanel *logo() const { return page()->logoPanel(); }

    template<typename T>
    T *inProfile(const QString &name) const
    {
        return profile()->findChild<T *>(name);
    }

    // Select-all followed by Backspace clears the field through key events, so the page sees user
    // input. QVERIFY2 in a void helper returns from the helper only, not from the test.
    void retype(const QString &field, const QString &text) const
    {
        auto *edit = inProfile<QLineEdit>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    bool noticeShown(const QString &text) const { return client.noticeTexts().contains(text); }

    QJsonObject serverSettings() const
    {
        // Reads the record from the server directly, bypassing the page, to see what a save really
        // stored.
        return company.get(QStringLiteral("/settings"), company.admin().accessToken).object();
    }

    // Picks a file in the logo chooser as a person would.
    void chooseLogoFile(const QString &path) const
    {
        // The file dialog is found by its object name under the window, after the choose button
        // opens it.
        QTest::mouseClick(logo()->chooseButton(), Qt::LeftButton);
        auto *chooser
            = client.view.window()->findChild<QFileDialog *>(QStringLiteral("logoChooser"));
        QVERIFY(chooser);
        chooser->selectFile(path);
        // Calling accept() through QDialog takes the same path as the dialog's Open button, so the
        // page reacts as to a real pick.
        static_cast<QDialog *>(chooser)->accept(); // as the chooser's Open button does
    }

    LiveCompany &company;
    LiveClient client;
};

// Writes a solid PNG of the given size. A failed save aborts the run.
QString writeImage(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(200, 165, 90));
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG"))
        qFatal("could not write a test image");
    return path;
}

} // namespace

class TestSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveEnabledOnlyOnChange();
    void priceSentOnlyWhenChanged();
    void idleRuleSendsNothing();
    void logoIsFittedAndStored_data();
    void logoIsFittedAndStored();
    void tiffIsRefused();
    void removeAsksFirst();
};

void TestSettingsPage::saveEnabledOnlyOnChange()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QPushButton *save = screen.profile()->saveButton();
    QCOMPARE(save->text(), QStringLiteral("Save settings"));
    // A freshly loaded form has nothing to save.
    QVERIFY(!save->isEnabled());
    const QString original = screen.inProfile<QLineEdit>(QStringLiteral("businessName"))->text();
    QCOMPARE(original, QStringLiteral("Live Gold Ltd"));

    screen.retype(QStringLiteral("businessName"), QStringLiteral("Golden Star Buyers"));
    QVERIFY(save->isEnabled());
    // Typing the original name back disables Save again, because drafts are compared by value.
    screen.retype(QStringLiteral("businessName"), original);
    QVERIFY(!save->isEnabled());

    QComboBox *unit = screen.inProfile<QComboBox>(QStringLiteral("weightUnit"));
    unit->setFocus();
    // Down from grams selects the second option, troy ounces.
    QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(unit->currentText(), QStringLiteral("Troy ounces (oz)"));
    screen.retype(QStringLiteral("businessName"), QStringLiteral("Golden Star Buyers"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(QStringLiteral("Settings saved")), kWait);
    const QJsonObject stored = screen.serverSettings();
    QCOMPARE(stored.value(QStringLiteral("businessName")).toString(),
             QStringLiteral("Golden Star Buyers"));
    QCOMPARE(stored.value(QStringLiteral("weightUnit")).toString(), QStringLiteral("oz"));

    // The form starts again from the saved record, with nothing left to save.
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QCOMPARE(screen.inProfile<QLineEdit>(QStringLiteral("businessName"))->text(),
             QStringLiteral("Golden Star Buyers"));
    QCOMPARE(screen.profile()->saveButton()->text(), QStringLiteral("Save settings"));
    QVERIFY(!screen.profile()->saveButton()->isEnabled());
}

void TestSettingsPage::priceSentOnlyWhenChanged()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // With no price loaded, the field shows "0.00".
    QCOMPARE(screen.inProfile<QLineEdit>(QStringLiteral("goldBoardPrice"))->text(),
             QStringLiteral("0.00"));

    // Another computer sets a price while this form still holds the old record.
    QCOMPARE(company
                 .put(QStringLiteral("/settings"),
                      {{"goldBoardPricePesewas", 1'600'000}},
                      company.admin().accessToken)
                 .status,
             204);
    // Saving only the name must leave the server's new price in place, because the untouched price
    // field is not sent.
    screen.retype(QStringLiteral("businessName"), QStringLiteral("Ashanti Gold Buyers"));
    QTest::mouseClick(screen.profile()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(QStringLiteral("Settings saved")), kWait);
    QJsonObject stored = screen.serverSettings();
    QCOMPARE(stored.value(QStringLiteral("businessName")).toString(),
             QStringLiteral("Ashanti Gold Buyers"));
    QCOMPARE(stored.value(QStringLiteral("goldBoardPricePesewas")).toInteger(), 1'600'000);

    // After the save the form reloads and shows the server's price.
    QTRY_COMPARE_WITH_TIMEOUT(screen.inProfile<QLineEdit>(QStringLiteral("goldBoardPrice"))->text(),
                              QStringLiteral("16,000.00"),
                              kWait);
    // "15000" differs from the shown 16,000.00, so it is sent as 1,500,000 pesewas. The wait needs
    // both the reload (Save disabled again) and the stored value.
    screen.retype(QStringLiteral("goldBoardPrice"), QStringLiteral("15000"));
    QTest::mouseClick(screen.profile()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        !screen.profile()->saveButton()->isEnabled()
            && screen.serverSettings().value(QStringLiteral("goldBoardPricePesewas")).toInteger()
                   == 1'500'000,
        kWait);
    // A typed price is stored with the manual source, so the hint under the field switches to the
    // hand-typed wording.
    QTRY_COMPARE_WITH_TIMEOUT(screen.profile()->field(QStringLiteral("goldBoardPrice"))->message(),
                              QStringLiteral("Typed by hand. GoldBod's next published price "
                                             "replaces it automatically."),
                              kWait);
}

void TestSettingsPage::idleRuleSendsNothing()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // Before any error, the idle field shows its help text.
    QCOMPARE(screen.profile()->field(QStringLiteral("idle"))->message(),
             QStringLiteral("0 turns this off."));
    screen.retype(QStringLiteral("idle"), QStringLiteral("241"));
    QTest::mouseClick(screen.profile()->saveButton(), Qt::LeftButton);
    // 241 is refused locally as soon as Save is clicked, without waiting for any reply.
    QCOMPARE(screen.profile()->field(QStringLiteral("idle"))->error(),
             QStringLiteral("Use 0 to 240"));
    QVERIFY(!screen.noticeShown(QStringLiteral("Settings saved")));
    // The server never receives 241.
    const int before = screen.serverSettings().value(QStringLiteral("idleLockMinutes")).toInt();
    QVERIFY(before != 241);
    // Typing a valid value clears the error at once, without another click.
    screen.retype(QStringLiteral("idle"), QStringLiteral("0"));
    QCOMPARE(screen.profile()->field(QStringLiteral("idle"))->error(), QString());
}

void TestSettingsPage::logoIsFittedAndStored_data()
{
    QTest::addColumn<QSize>("chosen");
    QTest::addColumn<QSize>("stored");
    // Chosen and stored sizes follow the same fitting as fittedLogoSize.
    QTest::addRow("wide image fitted") << QSize(5000, 1000) << QSize(600, 120);
    QTest::addRow("small image kept") << QSize(300, 100) << QSize(300, 100);
}

void TestSettingsPage::logoIsFittedAndStored()
{
    QFETCH(QSize, chosen);
    QFETCH(QSize, stored);
    LiveCompany company;
    QTemporaryDir files;
    const QString path = writeImage(files, QStringLiteral("logo.png"), chosen);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // With no logo stored, the button offers an upload and Remove is hidden.
    QCOMPARE(screen.logo()->chooseButton()->text(), QStringLiteral("Upload logo"));
    QVERIFY(screen.logo()->removeButton()->isHidden());

    screen.chooseLogoFile(path);
    // Choosing a file saves it straight away; there is no separate save step.
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(QStringLiteral("Logo saved")), kWait);
    const LiveReply logo
        = company.get(QStringLiteral("/settings/logo"), company.admin().accessToken);
    QCOMPARE(logo.status, 200);
    const QString dataUrl = logo.object().value(QStringLiteral("dataUrl")).toString();
    QVERIFY(dataUrl.startsWith(QStringLiteral("data:image/png;base64,")));
    // The stored logo is always PNG at the fitted size.
    QCOMPARE(imageOfDataUrl(dataUrl).size(), stored);

    // The preview only updates after the page reloads, so the size is polled together with
    // loaded().
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded() && screen.logo()->preview()->logo().size() == stored,
                             kWait);
    QCOMPARE(screen.logo()->chooseButton()->text(), QStringLiteral("Change logo"));
    QVERIFY(!screen.logo()->removeButton()->isHidden());
}

void TestSettingsPage::tiffIsRefused()
{
    LiveCompany company;
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("logo.tiff"));
    QFile tiff(path);
    QVERIFY(tiff.open(QIODevice::WriteOnly));
    // A TIFF signature followed by filler, enough to be detected as TIFF.
    tiff.write(QByteArray("II*\0", 4) + QByteArray(2048, '\x10'));
    tiff.close();
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    screen.chooseLogoFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.noticeShown(QStringLiteral("Choose a PNG, JPEG, WebP, GIF or SVG image")), kWait);
    // The chooser returns to its upload text and stays enabled, and the 404 shows nothing was
    // stored.
    QTRY_COMPARE(screen.logo()->chooseButton()->text(), QStringLiteral("Upload logo"));
    QVERIFY(screen.logo()->chooseButton()->isEnabled());
    QCOMPARE(company.get(QStringLiteral("/settings/logo"), company.admin().accessToken).status,
             404);
}

void TestSettingsPage::removeAsksFirst()
{
    LiveCompany company;
    QTemporaryDir files;
    // The logo is stored directly through the API, so the page opens with a logo already in place.
    const LogoImage prepared
        = prepareLogoFile(writeImage(files, QStringLiteral("logo.png"), QSize(200, 80)));
    QVERIFY(prepared.isOk());
    QCOMPARE(company
                 .put(QStringLiteral("/settings/logo"),
                      {{"dataUrl", prepared.dataUrl}},
                      company.admin().accessToken)
                 .status,
             204);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(screen.logo()->preview()->logo().size(), QSize(200, 80), kWait);
    // The leading space in the expected text is part of the button's label as the page sets it.
    QCOMPARE(screen.logo()->removeButton()->text(), QStringLiteral(" Remove logo"));

    QTest::mouseClick(screen.logo()->removeButton(), Qt::LeftButton);
    ConfirmDialog *confirm = screen.page()->logoEditor()->removeDialog();
    QVERIFY(confirm && confirm->isOpen());
    QCOMPARE(confirm->title(), QStringLiteral("Remove the logo?"));
    // Cancelling keeps the logo.
    confirm->reject();
    // Rejecting the dialog drops it from the editor, and the logo is still stored (200).
    QTRY_VERIFY(screen.page()->logoEditor()->removeDialog() == nullptr);
    QCOMPARE(company.get(QStringLiteral("/settings/logo"), company.admin().accessToken).status,
             200);

    QTest::mouseClick(screen.logo()->removeButton(), Qt::LeftButton);
    // The second press opens a fresh dialog, because the first one is gone.
    confirm = screen.page()->logoEditor()->removeDialog();
    QVERIFY(confirm);
    QCOMPARE(confirm->confirmButton()->text(), QStringLiteral("Remove logo"));
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(QStringLiteral("Logo removed")), kWait);
    QTRY_VERIFY(screen.page()->logoEditor()->removeDialog() == nullptr);
    // After confirming, the logo is gone (404) and the panel returns to its upload state.
    QCOMPARE(company.get(QStringLiteral("/settings/logo"), company.admin().accessToken).status,
             404);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.logo()->chooseButton()->text(), QStringLiteral("Upload logo"), kWait);
    QVERIFY(screen.logo()->removeButton()->isHidden());
}

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
