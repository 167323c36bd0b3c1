/*
 * End-to-end tests of the signed-in frame, run against a scripted server. The Client fixture joins
 * a ScriptedClient to an AppView whose host clock reads the fixture's own `now`, so idle time and
 * key-chord pauses pass only when a test advances that value. Client::start has to run before any
 * frame query: it loads sign-in, starts the router at a path, shows and activates the window, and
 * waits for the frame. The route table adds a screen that prints a fixed document and one whose
 * factory throws. Updates pairs a scripted update server with a HostUpdater and an
 * UpdateController that a Client may take, and small helpers find open update dialogs, buttons by
 * label and menu actions by text prefix.
 */
#include "core/frame/frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include <stdexcept>

#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/formats.h"
#include "core/frame/appview.h"
#include "core/frame/contentarea.h"
#include "core/frame/framemenubar.h"
#include "core/frame/framereads.h"
#include "core/frame/framestatusbar.h"
#include "core/frame/headerbar.h"
#include "core/frame/overscroll.h"
#include "core/frame/sidebar.h"
#include "core/frame/updatebutton.h"
#include "core/frame/updatedialog.h"
#include "core/router/page.h"
#include "core/router/placeholderpage.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/session/companyunits.h"
#include "core/shell/idlesignout.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/badge.h"
#include "core/ui/errorscreen.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/theme.h"
#include "core/updates/updatecontroller.h"
#include "host/appidentity.h"
#include "host/hostupdater.h"
#include "host/packageinstaller.h"
#include "host/updatemanifest.h"
#include "tests/support/scriptedclient.h"
#include "tests/support/standinroutes.h"

using namespace tamrik;
using namespace tamrik::test;
using namespace std::chrono_literals;

namespace {

// A screen with a marked document, as the receipt has.
class DocumentPage final : public Page
{
public:
    using Page::Page;
    // Prints one fixed plain-text line and reports success. printsTheMarkedDocument reads that
    // line back from the printed PDF.
    bool printDocument(QPrinter &printer) override
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Receipt 0042"));
        document.print(&printer);
        return true;
    }
};

// The person used when a test passes `{}`: an admin, which is why the default Client lands on
// /overview.
struct Person
{
    QString role = QStringLiteral("admin");
    QString fullName = QStringLiteral("Ama Mensah");
    QString username = QStringLiteral("ama");
};

RouteTable routes()
{
    RouteTable table;
    tamrik::test::registerStandInRoutes(table);
    table.add({QStringLiteral("/financial-report"),
               RouteCheck::Access,
               [](AppContext &context, const RouteMatch &match) -> Page * {
                   return new DocumentPage(context, match);
               }});
    table.add({QStringLiteral("/expenses"),
               RouteCheck::Access,
               [](AppContext &, const RouteMatch &) -> Page * {
                   // throwingScreenStaysInsideTheFrame expects this throw to end as an ErrorScreen
                   // inside the page, not to escape the frame.
                   throw std::runtime_error("The expenses screen broke");
               }});
    return table;
}

QVariantHash storedPreferences(const QByteArray &zoom)
{
    // With no zoom given, nothing is stored. Otherwise the text is stored as it is under
    // "tamrik-zoom"; for example, "1.3" stays "1.3" and the frame then decides whether it is a
    // valid level.
    if (zoom.isEmpty())
        return {};
    return {{QStringLiteral("tamrik-zoom"), QString::fromLatin1(zoom)}};
}

// No animations, and the time of the test's choosing.
FrameHost testHost(const std::chrono::milliseconds &now, UpdateController *updates)
{
    FrameHost host;
    host.updates = updates;
    host.reducedMotion = true;
    // Captures the caller's value by reference, so advancing Client::now moves the frame's clock.
    // The referenced value has to outlive the host.
    host.clock = [&now] {
        return now;
    };
    return host;
}

// The signed-in client in a window against a scripted server: the frame as the program shows it.
struct Client : ScriptedClient
{
    explicit Client(const Person &person = {},
                    int idleLockMinutes = 0,
                    const QByteArray &storedZoom = {},
                    UpdateController *updates = nullptr)
        : ScriptedClient(routes(), {.preferences = storedPreferences(storedZoom)})
        , view(context, testHost(now, updates))
    {
        // The signed-in user, as answered by /auth/me, is built from the given person.
        const QJsonObject user{{"id", "u1"},
                               {"role", person.role},
                               {"fullName", person.fullName},
                               {"username", person.username}};
        server.on("GET", "/auth/me", CannedAnswer(200, QJsonDocument(user).toJson()));
        // idleLockMinutes is put in through %1, so a Client built with 2 answers
        // `"idleLockMinutes":2`.
        server.on("GET",
                  "/settings",
                  CannedAnswer(200,
                               QStringLiteral(R"({"businessName":"Golden Scale Ltd",)"
                                              R"("weightUnit":"g","idleLockMinutes":%1})")
                                   .arg(idleLockMinutes)
                                   .toUtf8()));
        // Two positive balances and one negative one: the sidebar shows a creditors count of 2 and
        // a debtors count of 1.
        server.on("GET",
                  "/parties",
                  CannedAnswer(200,
                               R"({"items":[{"id":1,"balancePesewas":1500},)"
                               R"({"id":2,"balancePesewas":200},{"id":3,"balancePesewas":-900}],)"
                               R"("total":3,"page":1,"pageSize":500})"));
        server.on("POST", "/auth/logout", CannedAnswer(204));
        server.on("POST", "/client-errors", CannedAnswer{204});
        // A saved session, so start() begins signed in rather than at the login screen.
        session.saveSession(SessionRecord{"a1", "r1", std::nullopt});
    }

    void start(const QString &first = QStringLiteral("/overview"))
    {
        // Sign-in has to finish loading before the router starts, or the first location would be
        // judged without a role.
        auth.start();
        QTRY_VERIFY(!auth.isLoading());
        router.start(context, Location::parse(first));
        view.resize(1280, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Activating the window lets key clicks reach the focus widget. The frame appears later,
        // so it is polled for.
        view.activateWindow();
        QTRY_VERIFY(frame() != nullptr);
    }

    Frame *frame() const { return view.frame(); }
    QString location() const { return router.location().toString(); }

    // A key pressed with the focus on the screen, away from any field.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whatever has the focus, and to the view when nothing has it.
        QWidget *target = QApplication::focusWidget();
        if (target == nullptr)
            target = &view;
        QTest::keyClick(target, key, modifiers);
    }
    // Moves the focus off any text field, such as the search box, so that plain letters reach the
    // frame's shortcuts instead of being typed.
    void awayFromFields()
    {
        frame()->sidebar()->setFocus();
        view.setFocus();
    }

    Shell &shell = services.shell();
    // Starts at 100 s, and only the tests move it. It is declared before `view` so that it exists
    // when the view's host clock is made.
    std::chrono::milliseconds now{100'000};
    AppView view;
};

// The frame's tests never install.
class NoInstaller final : public PackageInstaller
{
public:
    // Installing throws, so any attempt to install during these tests shows up as an error.
    void install(const QByteArray &, const QString &) override
    {
        throw std::runtime_error("nothing is installed here");
    }
};

// The host's updater reading the manifest of a scripted update server.
struct Updates
{
    // One manifest endpoint on the scripted server, an empty public key, the running platform and
    // the running version.
    explicit Updates(const QString &version)
        : updater({.endpoints = {QUrl(server.baseUrl() + "/updates/latest.json")},
                   .publicKey = {},
                   .platform = runningPlatformKey(),
                   .runningVersion = kAppVersion},
                  installer,
                  {})
    {
        const QJsonObject entry{{"url", server.baseUrl() + "/updates/package.tar.gz"},
                                {"signature", "c2lnbmF0dXJl"}};
        // The manifest offers `version` for the running platform only. Passing kAppVersion means
        // there is nothing newer, and the check says the app is up to date.
        server.on(
            "GET",
            "/updates/latest.json",
            CannedAnswer(200,
                         QJsonDocument(
                             QJsonObject{{"version", version},
                                         {"platforms", QJsonObject{{runningPlatformKey(), entry}}}})
                             .toJson()));
    }

    // Counts manifest requests, which shows whether a known update was reopened without asking the
    // server again.
    int checks() const { return server.count("GET", "/updates/latest.json"); }

    // The order matters: the server comes before the updater, because the updater's constructor
    // reads server.baseUrl(), and the controller comes last, since it takes the updater.
    ScriptedServer server;
    NoInstaller installer;
    HostUpdater updater;
    UpdateController controller{updater};
};

// The open one: a closed dialog lingers until the event loop deletes it.
UpdateDialog *updateDialog(const QWidget &view)
{
    // A closed dialog stays among the window's children until it is deleted, so only the one that
    // reports isOpen() counts.
    for (UpdateDialog *dialog : view.window()->findChildren<UpdateDialog *>()) {
        if (dialog->isOpen())
            return dialog;
    }
    return nullptr;
}

QString updateTitle(const QWidget &view)
{
    const UpdateDialog *dialog = updateDialog(view);
    // An empty title means no update dialog is open.
    return dialog != nullptr ? dialog->title() : QString();
}

void pressIn(const QWidget *within, const QString &label)
{
    // Clicks the first visible button whose text matches exactly, and fails the test if there is
    // none.
    for (QAbstractButton *button : within->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == label) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + label));
}

QAction *menuAction(QMenu *menu, const QString &textStart)
{
    // Matches by prefix because menu texts may carry a tab and a shortcut hint, as in "New
    // customer…\tC".
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(textStart))
            return action;
    }
    return nullptr;
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardNavigation_data();
    void keyboardNavigation();
    void searchGoesToTransactions();
    void zoomStopsAtTheEndsAndIsKept();
    void storedZoomOffTheLevelsIsIgnored();
    void statusBarNamesTheUserOnce_data();
    void statusBarNamesTheUserOnce();
    void statusBarFigures_data();
    void statusBarFigures();
    void weightsFollowTheCompanysUnit();
    void sidebarFollowsTheRole_data();
    void sidebarFollowsTheRole();
    void sidebarHighlightsAndCounts();
    void ctrlBCollapsesTheSidebar();
    void narrowWindowMakesTheSidebarAPanel();
    void singleKeysOffHidesHints();
    void altLetterOpensItsMenu();
    void viewFlagsHideQuickActionsAndStatusBar();
    void idleSignOut();
    void idleLimitOfZeroNeverSignsOut();
    void signOutFromTheAccountMenu();
    void changePassword();
    void changePasswordRefusal();
    void throwingScreenStaysInsideTheFrame();
    void printsTheMarkedDocument_data();
    void printsTheMarkedDocument();
    void loadingLineWhileReading();
    void overscrollIsDampedAndBounded();
    void newScreenFadesIn_data();
    void newScreenFadesIn();
    void unsettledCountsBySign();
    void updateButtonFollowsTheKnownUpdate();
    void helpMenuAndAboutCheckForUpdates();
    void noUpdateEntriesWithoutTheUpdater();
};

void TestFrame::keyboardNavigation_data()
{
    // Each key is packed as key|modifiers into one int, and keyboardNavigation splits them apart
    // again. pauseAfterFirst moves the clock 2 s after the first key.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("pauseAfterFirst");
    QTest::addColumn<bool>("singleKeys");
    QTest::addColumn<bool>("inSearchField");
    QTest::addColumn<QString>("expected");

    const QString stay = QStringLiteral("/overview");
    const int ctrlN = int(Qt::Key_N) | int(Qt::ControlModifier);
    QTest::addRow("G then S") << QList<int>{Qt::Key_G, Qt::Key_S} << false << true << false
                              << "/sales";
    // N does not complete a "G then" chord, so it only ends the wait; it is not taken as the
    // single key N either.
    QTest::addRow("G then N only ends the wait")
        << QList<int>{Qt::Key_G, Qt::Key_N} << false << true << false << stay;
    // The 2 s pause ends the chord before S arrives, so the location does not change.
    QTest::addRow("G, a pause, then S")
        << QList<int>{Qt::Key_G, Qt::Key_S} << true << true << false << stay;
    QTest::addRow("N") << QList<int>{Qt::Key_N} << false << true << false << "/buy-gold";
    QTest::addRow("C") << QList<int>{Qt::Key_C} << false << true << false << "/customers?new=1";
    // With single keys off, plain letters do nothing, but Ctrl+N still opens the buy screen.
    QTest::addRow("single keys off, N") << QList<int>{Qt::Key_N} << false << false << false << stay;
    QTest::addRow("single keys off, C") << QList<int>{Qt::Key_C} << false << false << false << stay;
    QTest::addRow("single keys off, Ctrl+N")
        << QList<int>{ctrlN} << false << false << false << "/buy-gold";
    // A letter typed in the search field is text, not a shortcut, while Ctrl+N works from there as
    // well.
    QTest::addRow("N typed in the search field")
        << QList<int>{Qt::Key_N} << false << true << true << stay;
    QTest::addRow("Ctrl+N in the search field")
        << QList<int>{ctrlN} << false << true << true << "/buy-gold";
}

void TestFrame::keyboardNavigation()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, pauseAfterFirst);
    QFETCH(bool, singleKeys);
    QFETCH(bool, inSearchField);
    QFETCH(QString, expected);

    Client client;
    client.shell.setSingleKeys(singleKeys);
    client.start();
    QCOMPARE(client.location(), QStringLiteral("/overview"));
    if (inSearchField)
        client.frame()->header()->searchField()->setFocus();
    else
        client.awayFromFields();

    for (qsizetype i = 0; i < keys.size(); ++i) {
        // For example, ctrlN is Key_N|ControlModifier. Masking out the modifier bits gives Key_N,
        // and keeping only them gives ControlModifier.
        const auto key = Qt::Key(keys.at(i) & ~Qt::KeyboardModifierMask);
        const auto modifiers = Qt::KeyboardModifiers(keys.at(i) & Qt::KeyboardModifierMask);
        client.key(key, modifiers);
        // Time passes only when the test moves `now`. Here it moves once, between the first and
        // second keys.
        if (i == 0 && pauseAfterFirst)
            client.now += 2s;
    }
    QCOMPARE(client.location(), expected);
}

void TestFrame::searchGoesToTransactions()
{
    Client client;
    client.start();
    client.awayFromFields();
    // "/" from outside the fields puts the focus in the search box.
    client.key(Qt::Key_Slash);
    QLineEdit *search = client.frame()->header()->searchField();
    QCOMPARE(QApplication::focusWidget(), search);
    QCOMPARE(search->accessibleName(), QStringLiteral("Search transactions"));

    // The spaces around the text are trimmed. The query is encoded with "+" for each space and
    // "%26" for "&", and the search box gives up the focus after submitting.
    QTest::keyClicks(search, QStringLiteral("  Kofi & sons  "));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(client.router.location().path(), QStringLiteral("/transactions"));
    QCOMPARE(client.router.location().queryValue(QStringLiteral("q")),
             QStringLiteral("Kofi & sons"));
    QCOMPARE(client.location(), QStringLiteral("/transactions?q=Kofi+%26+sons"));
    QVERIFY(!search->hasFocus());

    search->setFocus();
    // A blank search goes to /transactions with no query at all.
    search->setText(QStringLiteral("   "));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(client.location(), QStringLiteral("/transactions"));
}

void TestFrame::zoomStopsAtTheEndsAndIsKept()
{
    Client client;
    client.start();
    client.awayFromFields();
    const int sidebarAtOne = client.frame()->sidebar()->width();
    // Six steps up from 1.0 stop at 1.5, the top level; five steps already reach it, as
    // narrowWindowMakesTheSidebarAPanel shows.
    for (int i = 0; i < 6; ++i)
        client.key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(client.shell.zoom(), 1.5);
    QCOMPARE(client.appearance.zoom(), 1.5);
    QCOMPARE(client.frame()->statusBar()->zoomText(), QStringLiteral("Zoom 150%"));
    // The zoom is stored as text under "tamrik-zoom".
    QCOMPARE(client.settings.value(QStringLiteral("tamrik-zoom")).toString(),
             QStringLiteral("1.5"));
    // The sidebar width scales with the zoom: its width at 1.0 times 1.5, rounded.
    QCOMPARE(client.frame()->sidebar()->width(), qRound(sidebarAtOne * 1.5));

    // One step down from 1.5 is 1.25.
    client.key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(client.shell.zoom(), 1.25);
    QCOMPARE(client.frame()->statusBar()->zoomText(), QStringLiteral("Zoom 125%"));
    // Ctrl+0 resets to 1.0, and at 100 % the status bar shows no zoom text.
    client.key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(client.shell.zoom(), 1.0);
    QCOMPARE(client.frame()->statusBar()->zoomText(), QString());
    for (int i = 0; i < 6; ++i)
        client.key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(client.shell.zoom(), 0.8);
}

void TestFrame::storedZoomOffTheLevelsIsIgnored()
{
    // 1.3 is not one of the zoom levels, so the stored value is ignored and the zoom stays at 1.0.
    // The stored 1.25 below is a level and is applied.
    Client stored({}, 0, "1.3");
    stored.start();
    QCOMPARE(stored.shell.zoom(), 1.0);
    QCOMPARE(stored.appearance.zoom(), 1.0);
    QCOMPARE(stored.frame()->statusBar()->zoomText(), QString());

    Client level({}, 0, "1.25");
    level.start();
    QCOMPARE(level.appearance.zoom(), 1.25);
    QCOMPARE(level.frame()->statusBar()->zoomText(), QStringLiteral("Zoom 125%"));
}

void TestFrame::statusBarNamesTheUserOnce_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("initials");

    // A full name equal to the role's label is shown once, without " · " and the label again.
    QTest::addRow("name equal to its role label") << "manager"
                                                  << "Manager"
                                                  << "Manager"
                                                  << "M";
    // A name with a double space is shown as given, followed by " · " and the role label. Its
    // initials come from the first two words only.
    QTest::addRow("a person's name") << "staff"
                                     << "Kofi  Boateng Mensah"
                                     << "Kofi  Boateng Mensah · Staff"
                                     << "KB";
}

void TestFrame::statusBarNamesTheUserOnce()
{
    QFETCH(QString, role);
    QFETCH(QString, fullName);
    QFETCH(QString, shown);
    QFETCH(QString, initials);

    Client client(Person{role, fullName, QStringLiteral("someone")});
    client.start();
    QCOMPARE(client.frame()->statusBar()->userText(), shown);
    QToolButton *account = client.frame()->header()->accountButton();
    QCOMPARE(account->text(), initials);
    QCOMPARE(account->accessibleName(), QStringLiteral("Account menu"));
    const QList<QAction *> entries = client.frame()->header()->accountMenu()->actions();
    QCOMPARE(entries.at(0)->text(), fullName);
    // The second account menu entry starts with "@", the username and " · ".
    QVERIFY(entries.at(1)->text().startsWith(QStringLiteral("@someone · ")));
}

void TestFrame::statusBarFigures_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QByteArray>("holding");
    QTest::addColumn<QByteArray>("day");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("dot");

    // The day answer has "close" only when the day is closed, and the status text reads "Day
    // closed" or "Day open" to match.
    const QByteArray open = R"({"date":"today"})";
    const QByteArray closed = R"({"date":"today","close":{"closedBy":"Ama"}})";
    // Staff see their own holding: zero gives a warning dot, and any money gives a success dot.
    // Admins and viewers see the day and the gold in stock, with a success dot only when the day
    // is closed.
    QTest::addRow("staff holding nothing")
        << "staff" << QByteArray(R"({"holdingPesewas":0})") << open << "No money assigned to you"
        << "warning";
    QTest::addRow("staff holding money")
        << "staff" << QByteArray(R"({"holdingPesewas":150000})") << open
        << QStringLiteral("Holding ") + formatMoney(150000) << "success";
    QTest::addRow("admin, day closed")
        << "admin" << QByteArray() << closed
        << QStringLiteral("Day closed | Gold in stock ") + formatWeight(76200, WeightUnit::Grams)
        << "success";
    QTest::addRow("viewer, day open")
        << "viewer" << QByteArray() << open
        << QStringLiteral("Day open | Gold in stock ") + formatWeight(76200, WeightUnit::Grams)
        << "";
}

void TestFrame::statusBarFigures()
{
    QFETCH(QString, role);
    QFETCH(QByteArray, holding);
    QFETCH(QByteArray, day);
    QFETCH(QString, shown);
    QFETCH(QString, dot);

    Client client(Person{role, QStringLiteral("Someone"), QStringLiteral("someone")});
    ScriptedServer &server = client.server;
    server.on("GET", "/treasury/my-holding", CannedAnswer(200, holding));
    server.on("GET", "/days/" + today().toLatin1(), CannedAnswer(200, day));
    // 76200 mg reads as grams here under the default unit, and as 2.45 oz in
    // weightsFollowTheCompanysUnit.
    server.on("GET", "/reports/overview", CannedAnswer(200, R"({"stockWeightMg":76200})"));
    client.start();
    FrameStatusBar *status = client.frame()->statusBar();
    // The figures arrive after the reads finish, so the text is polled.
    QTRY_COMPARE(status->figuresText(), shown);
    auto *dotLabel = status->findChild<QLabel *>(QStringLiteral("statusDot"));
    // The dot label names its tone in the "dot" property and is hidden when there is no tone.
    QCOMPARE(dotLabel->property("dot").toString(), dot);
    QCOMPARE(dotLabel->isVisible(), !dot.isEmpty());
    // /treasury/my-holding is read only for the staff rows, which are exactly the rows with a
    // holding answer.
    QCOMPARE(client.requests("/treasury/my-holding").isEmpty(), holding.isEmpty());
    // Users without see_all count only the customers they dealt with.
    const QList<CapturedRequest> unsettled = client.requests("/parties");
    QVERIFY(!unsettled.isEmpty());
    QCOMPARE(unsettled.first().target.contains("dealtWithByMe=true"),
             role == QStringLiteral("staff"));
}

// The company's unit reaches the client's context from its settings, not the process-wide one.
void TestFrame::weightsFollowTheCompanysUnit()
{
    Client client;
    // This /settings answer is registered after the fixture's own, and the oz figures below show
    // that it is the one the frame reads.
    client.server.on("GET",
                     "/settings",
                     CannedAnswer(200, R"({"businessName":"Golden Scale Ltd","weightUnit":"oz"})"));
    client.server.on("GET",
                     "/days/" + today().toLatin1(),
                     CannedAnswer(200, R"({"date":"today","close":{"closedBy":"Ama"}})"));
    client.server.on("GET", "/reports/overview", CannedAnswer(200, R"({"stockWeightMg":76200})"));
    client.start();
    QTRY_COMPARE(client.frame()->statusBar()->figuresText(),
                 QStringLiteral("Day closed | Gold in stock 2.45 oz"));
    // The client's context follows the company's unit (troy ounces), while the process-wide
    // weightUnit() stays at grams.
    QCOMPARE(client.context.units.weightUnit(), WeightUnit::TroyOunces);
    QCOMPARE(weightUnit(), WeightUnit::Grams);
}

void TestFrame::sidebarFollowsTheRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("landing");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // Starting at "/", each role lands on its own screen: staff on /buy-gold, admins and viewers
    // on /overview. Each role also sees only its own set of sidebar entries.
    QTest::addRow("admin") << "admin"
                           << "/overview"
                           << QStringList{"/overview", "/staff", "/settings", "/activity-log"}
                           << QStringList{"/my-money"};
    QTest::addRow("staff") << "staff"
                           << "/buy-gold" << QStringList{"/my-money", "/buy-gold", "/customers"}
                           << QStringList{"/overview", "/staff", "/settings", "/aggregators"};
    QTest::addRow("viewer") << "viewer"
                            << "/overview" << QStringList{"/overview", "/transactions"}
                            << QStringList{"/buy-gold", "/settings", "/staff"};
}

void TestFrame::sidebarFollowsTheRole()
{
    QFETCH(QString, role);
    QFETCH(QString, landing);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    Client client(Person{role, QStringLiteral("Someone"), QStringLiteral("someone")});
    client.start(QStringLiteral("/"));
    QCOMPARE(client.location(), landing);
    Sidebar *sidebar = client.frame()->sidebar();
    for (const QString &path : shown)
        QVERIFY2(sidebar->entry(path) != nullptr, qPrintable(path));
    for (const QString &path : hidden)
        QVERIFY2(sidebar->entry(path) == nullptr, qPrintable(path));
    QCOMPARE(sidebar->highlightedPath(), landing);
}

void TestFrame::sidebarHighlightsAndCounts()
{
    Client client;
    // For a customer detail path, the sidebar highlights the parent /customers entry.
    client.start(QStringLiteral("/customers/17"));
    Sidebar *sidebar = client.frame()->sidebar();
    QCOMPARE(client.screen(), QStringLiteral("Customer"));
    QCOMPARE(sidebar->highlightedPath(), QStringLiteral("/customers"));
    QTRY_COMPARE(sidebar->findChild<QLabel *>(QStringLiteral("workspaceName"))->text(),
                 QStringLiteral("Golden Scale Ltd"));
    // The counts come from the fixture's /parties answer: 1500 and 200 make 2 creditors, and -900
    // makes 1 debtor. The badges appear once that read returns.
    QTRY_VERIFY(sidebar->countBadge(QStringLiteral("/creditors"))->isVisible());
    QCOMPARE(sidebar->countBadge(QStringLiteral("/creditors"))->text(), QStringLiteral("2"));
    QCOMPARE(sidebar->countBadge(QStringLiteral("/debtors"))->text(), QStringLiteral("1"));
    const QList<CapturedRequest> unsettled = client.requests("/parties");
    QVERIFY(!unsettled.isEmpty());
    // The count read asks only for parties with a balance, in one page of 500.
    QCOMPARE(unsettled.first().target, QByteArray("/parties?withBalanceOnly=true&pageSize=500"));

    QTest::mouseClick(sidebar->entry(QStringLiteral("/debtors")), Qt::LeftButton);
    QCOMPARE(client.location(), QStringLiteral("/debtors"));
    QCOMPARE(sidebar->highlightedPath(), QStringLiteral("/debtors"));
}

void TestFrame::ctrlBCollapsesTheSidebar()
{
    Client client;
    client.start();
    Sidebar *sidebar = client.frame()->sidebar();
    QPushButton *overview = sidebar->entry(QStringLiteral("/overview"));
    QCOMPARE(sidebar->width(), Sidebar::kExpandedWidth);
    QCOMPARE(overview->text(), QStringLiteral("Overview"));

    // Ctrl+B works while typing too.
    client.frame()->header()->searchField()->setFocus();
    // When collapsed, the entries lose their text but keep it as a tooltip, and the count badges
    // are hidden.
    client.key(Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!sidebar->isExpanded());
    QCOMPARE(sidebar->width(), Sidebar::kCollapsedWidth);
    QCOMPARE(overview->text(), QString());
    QCOMPARE(overview->toolTip(), QStringLiteral("Overview"));
    QVERIFY(!sidebar->countBadge(QStringLiteral("/creditors"))->isVisible());

    // The toggle's tooltip names what it will do next: "Expand sidebar" while collapsed. Once
    // expanded, its text reads "Collapse sidebar".
    QPushButton *toggle = sidebar->findChild<QPushButton *>(QStringLiteral("sidebarToggle"));
    QCOMPARE(toggle->toolTip(), QStringLiteral("Expand sidebar"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(sidebar->isExpanded());
    QCOMPARE(toggle->text(), QStringLiteral("Collapse sidebar"));
}

void TestFrame::narrowWindowMakesTheSidebarAPanel()
{
    Client client;
    client.start();
    Frame *frame = client.frame();
    QVERIFY(!frame->isOverlay());
    client.awayFromFields();
    // Five steps reach zoom 1.5. Together with the 1024-wide window, that puts the frame into
    // overlay mode, where the sidebar is hidden.
    for (int i = 0; i < 5; ++i)
        client.key(Qt::Key_Equal, Qt::ControlModifier);
    client.view.resize(1024, 700);
    QTRY_VERIFY(frame->isOverlay());
    QVERIFY(!frame->sidebar()->isVisible());

    // In overlay mode, Ctrl+B opens the sidebar as a panel of kOverlayWidth scaled by the zoom.
    // Choosing an entry navigates there and closes the panel.
    client.key(Qt::Key_B, Qt::ControlModifier);
    QVERIFY(frame->isSidebarPanelOpen());
    QCOMPARE(frame->sidebar()->width(), qRound(Frame::kOverlayWidth * 1.5));
    QTest::mouseClick(frame->sidebar()->entry(QStringLiteral("/customers")), Qt::LeftButton);
    QCOMPARE(client.location(), QStringLiteral("/customers"));
    QVERIFY(!frame->isSidebarPanelOpen());
}

void TestFrame::singleKeysOffHidesHints()
{
    Client client;
    client.start();
    FrameMenuBar *menus = client.frame()->menuBar();
    // While single keys are on, menu entries show their key after a tab, such as "\tC" or "\tG
    // then S".
    QCOMPARE(menuAction(menus->menu(u'f'), QStringLiteral("New customer…"))->text(),
             QStringLiteral("New customer…\tC"));
    QCOMPARE(menuAction(menus->menu(u'g'), QStringLiteral("Sales"))->text(),
             QStringLiteral("Sales and Payments\tG then S"));

    QAction *singleKeys = menuAction(menus->menu(u't'), QStringLiteral("Single-key shortcuts"));
    QVERIFY(singleKeys->isChecked());
    // Turning single keys off removes the hints, and the new text is polled because it may follow
    // later. The setting is stored as "false" under "tamrik-single-keys".
    singleKeys->trigger();
    QVERIFY(!client.shell.singleKeys());
    QTRY_COMPARE(menuAction(menus->menu(u'f'), QStringLiteral("New customer…"))->text(),
                 QStringLiteral("New customer…"));
    QCOMPARE(menuAction(menus->menu(u'g'), QStringLiteral("Sales"))->text(),
             QStringLiteral("Sales and Payments"));
    QCOMPARE(client.settings.value(QStringLiteral("tamrik-single-keys")).toString(),
             QStringLiteral("false"));
}

void TestFrame::altLetterOpensItsMenu()
{
    Client client;
    client.start();
    client.awayFromFields();
    client.key(Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), client.frame()->menuBar()->menu(u't'));
    // A plain letter with the menu open is the menu's, not a shortcut.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

void TestFrame::viewFlagsHideQuickActionsAndStatusBar()
{
    Client client;
    client.start();
    Frame *frame = client.frame();
    QVERIFY(frame->header()->quickActions()->isVisible());
    QVERIFY(frame->statusBar()->isVisible());
    // The Toolbar and Status bar entries hide their parts separately. Both are then stored
    // together as JSON under "tamrik-view", and the menu entries are unchecked.
    menuAction(frame->menuBar()->menu(u'v'), QStringLiteral("Toolbar"))->trigger();
    QVERIFY(!frame->header()->quickActions()->isVisible());
    QVERIFY(frame->statusBar()->isVisible());
    menuAction(frame->menuBar()->menu(u'v'), QStringLiteral("Status bar"))->trigger();
    QVERIFY(!frame->statusBar()->isVisible());
    QCOMPARE(client.settings.value(QStringLiteral("tamrik-view")).toString(),
             QStringLiteral(R"({"statusBar":false,"toolbar":false})"));
    QVERIFY(!menuAction(frame->menuBar()->menu(u'v'), QStringLiteral("Toolbar"))->isChecked());
}

void TestFrame::idleSignOut()
{
    // An idle limit of 2 minutes is 120 s.
    Client client({}, 2);
    client.start();
    IdleSignOut &idle = client.frame()->idleSignOut();
    QTRY_VERIFY(idle.isCounting());
    QCOMPARE(idle.limitMinutes(), 2);

    // After 100 s the Shift key counts as activity and starts the wait again. 100 s later only 100
    // s have passed since the key, which is under 120, so the user stays signed in.
    client.now += 100s;
    client.awayFromFields();
    QTest::keyClick(&client.view, Qt::Key_Shift);
    client.now += 100s;
    // The clock is the test's own, so the deadline is checked by hand each time instead of waiting
    // for a timer.
    idle.checkDeadline();
    QVERIFY(client.auth.currentRole().has_value());

    // Now 121 s have passed since the key, which is over 120. The sign-out clears the role and the
    // session, goes to /login, posts one information notice and removes the frame.
    client.now += 21s;
    idle.checkDeadline();
    QTRY_COMPARE(client.location(), QStringLiteral("/login"));
    QVERIFY(!client.auth.currentRole().has_value());
    QVERIFY(!client.session.currentSession().has_value());
    QCOMPARE(client.notices.visible().size(), 1);
    QCOMPARE(client.notices.visible().first().text, QStringLiteral("Signed out after being idle"));
    QCOMPARE(client.notices.visible().first().tone, NoticeTone::Information);
    QTRY_VERIFY(client.view.frame() == nullptr);
}

void TestFrame::idleLimitOfZeroNeverSignsOut()
{
    // A limit of 0 turns the idle count off, so even 24 h later the user is still signed in and on
    // the same screen.
    Client client({}, 0);
    client.start();
    // Waits for the settings read, which carries the idle limit, before checking that the count is
    // off.
    QTRY_VERIFY(client.frame()->reads().businessName().has_value());
    IdleSignOut &idle = client.frame()->idleSignOut();
    QVERIFY(!idle.isCounting());
    client.now += 24h;
    idle.checkDeadline();
    QVERIFY(client.auth.currentRole().has_value());
    QCOMPARE(client.location(), QStringLiteral("/overview"));
}

void TestFrame::signOutFromTheAccountMenu()
{
    Client client;
    client.start(QStringLiteral("/customers"));
    QMenu *menu = client.frame()->header()->accountMenu();
    // Signing out on purpose keeps no return path, sends one logout request and removes the frame.
    menuAction(menu, QStringLiteral("Sign out"))->trigger();
    QTRY_COMPARE(client.location(), QStringLiteral("/login"));
    QVERIFY(!client.router.returnTo().has_value());
    QCOMPARE(client.requests("/auth/logout").size(), 1);
    QTRY_VERIFY(client.view.frame() == nullptr);
}

void TestFrame::changePassword()
{
    Client client;
    client.server.on("POST", "/auth/change-password", CannedAnswer(204));
    client.start();
    // The Tools menu entry opens the change-password dialog through the shell.
    menuAction(client.frame()->menuBar()->menu(u't'), QStringLiteral("Change password…"))
        ->trigger();
    QCOMPARE(client.shell.dialog(), FrameDialog::ChangePassword);
    auto *current = client.view.window()->findChild<PasswordInput *>(QStringLiteral("current"));
    auto *next = client.view.window()->findChild<PasswordInput *>(QStringLiteral("next"));
    QVERIFY(current && next);
    QVERIFY(current->isVisible());

    // Plain letters are for typing while the dialog is open.
    QTest::keyClicks(current, QStringLiteral("old-secret"));
    // "short" has 5 characters, below the 6 required, so the form refuses it without sending
    // anything and the location does not change.
    QTest::keyClicks(next, QStringLiteral("short"));
    QTest::keyClick(next, Qt::Key_Return);
    // Each PasswordInput sits directly inside its FormField, which holds the error.
    auto *nextField = qobject_cast<FormField *>(next->parentWidget());
    QCOMPARE(nextField->error(), QStringLiteral("At least 6 characters"));
    QCOMPARE(client.requests("/auth/change-password").size(), 0);
    QCOMPARE(client.location(), QStringLiteral("/overview"));

    // The new password becomes "short-enough" and is sent with the current one as a JSON body. The
    // dialog then closes, a "Password changed" notice is posted and the user stays signed in.
    QTest::keyClicks(next, QStringLiteral("-enough"));
    QTest::keyClick(next, Qt::Key_Return);
    QTRY_COMPARE(client.shell.dialog(), FrameDialog::None);
    const QList<CapturedRequest> sent = client.requests("/auth/change-password");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(sent.first().body).object(),
             (QJsonObject{{"current", "old-secret"}, {"next", "short-enough"}}));
    QCOMPARE(client.notices.visible().last().text, QStringLiteral("Password changed"));
    QVERIFY(client.auth.currentRole().has_value());
}

void TestFrame::changePasswordRefusal()
{
    Client client;
    // A 400 answer whose "fields" map names the "current" field, so its message should land on
    // that field.
    client.server.on("POST",
                     "/auth/change-password",
                     CannedAnswer(400,
                                  R"({"code":"invalid","message":"Check the form",)"
                                  R"("fields":{"current":"That is not your current password"}})"));
    client.start();
    // Relies on the account menu's order: the fourth action is the change-password entry.
    client.frame()->header()->accountMenu()->actions().at(3)->trigger();
    QCOMPARE(client.shell.dialog(), FrameDialog::ChangePassword);
    auto *current = client.view.window()->findChild<PasswordInput *>(QStringLiteral("current"));
    auto *next = client.view.window()->findChild<PasswordInput *>(QStringLiteral("next"));
    QTest::keyClicks(current, QStringLiteral("wrong"));
    QTest::keyClicks(next, QStringLiteral("new-secret"));
    QTest::keyClick(next, Qt::Key_Return);
    auto *currentField = qobject_cast<FormField *>(current->parentWidget());
    // The server's message lands on the current-password field, while the dialog stays open and
    // keeps what was typed.
    QTRY_COMPARE(currentField->error(), QStringLiteral("That is not your current password"));
    QCOMPARE(client.shell.dialog(), FrameDialog::ChangePassword);
    QCOMPARE(current->text(), QStringLiteral("wrong"));

    // Esc closes the dialog, and closing clears what was typed.
    QTest::keyClick(current, Qt::Key_Escape);
    QCOMPARE(client.shell.dialog(), FrameDialog::None);
    QVERIFY(current == nullptr || current->text().isEmpty());
}

void TestFrame::throwingScreenStaysInsideTheFrame()
{
    Client client;
    client.start();
    QPushButton *expenses = client.frame()->sidebar()->entry(QStringLiteral("/expenses"));
    // The throwing factory still changes the location. The page shows an ErrorScreen inside it,
    // and the frame, its content and the sidebar highlight stay in place.
    QTest::mouseClick(expenses, Qt::LeftButton);
    QCOMPARE(client.location(), QStringLiteral("/expenses"));
    QVERIFY(client.router.page()->findChild<ErrorScreen *>() != nullptr);
    QVERIFY(client.frame() != nullptr);
    QCOMPARE(client.frame()->content()->page(), client.router.page());
    QCOMPARE(client.frame()->sidebar()->highlightedPath(), QStringLiteral("/expenses"));

    client.awayFromFields();
    // Shortcuts still work after the failure: G then C goes to /customers.
    client.key(Qt::Key_G);
    client.key(Qt::Key_C);
    QCOMPARE(client.location(), QStringLiteral("/customers"));
    QCOMPARE(client.screen(), QStringLiteral("Customers"));
}

void TestFrame::printsTheMarkedDocument_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("printed");

    // Only the screen with a marked document prints its text. The other prints nothing, so the
    // first line of its text is empty.
    QTest::addRow("screen with a document") << "/financial-report"
                                            << "Receipt 0042";
    QTest::addRow("screen without") << "/customers"
                                    << "";
}

void TestFrame::printsTheMarkedDocument()
{
    QFETCH(QString, path);
    QFETCH(QString, printed);

    Client client;
    client.start(path);
    client.awayFromFields();
    client.key(Qt::Key_P, Qt::ControlModifier);
    QPrintDialog *dialog = nullptr;
    // The print dialog, named "printDialog", opens after Ctrl+P returns, so it is polled for.
    QTRY_VERIFY((dialog = client.frame()->findChild<QPrintDialog *>(QStringLiteral("printDialog")))
                != nullptr);
    const QString pdf = client.dir.filePath(QStringLiteral("printed.pdf"));
    // Printing to a PDF file in the fixture's directory lets the output be read back as text.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(pdf);
    // As "Print" does after the dialog has set the printer up from its own choices.
    dialog->done(QDialog::Accepted);
    QTRY_VERIFY(QFileInfo::exists(pdf));

    QProcess text;
    // Converts the PDF with an external tool that writes the text to standard output when given
    // "-".
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    // The first line of the printed text; a document under Qt's own print also has page numbers.
    const QString out = QString::fromUtf8(text.readAllStandardOutput()).remove(u'\f').trimmed();
    QCOMPARE(out.section(u'\n', 0, 0), printed);
}

void TestFrame::loadingLineWhileReading()
{
    Client client;
    client.start();
    QTRY_COMPARE(client.cache.readsInFlight(), 0);
    QVERIFY(!client.frame()->loadingLine()->isVisible());
    // This /settings answer replaces the fixture's and is served while the F5 refresh reads again.
    client.server.on("GET", "/settings", CannedAnswer(200, R"({"businessName":"Later Ltd"})", 400));
    client.awayFromFields();
    client.key(Qt::Key_F5);
    // While a read is in flight, the loading line shows at kLoadingLineHeight and the header
    // reports that it is refreshing. Both clear once the new business name has been read.
    QTRY_VERIFY(client.frame()->loadingLine()->isVisible());
    QVERIFY(client.frame()->header()->isRefreshing());
    QCOMPARE(client.frame()->loadingLine()->height(), Frame::kLoadingLineHeight);
    QTRY_VERIFY(!client.frame()->loadingLine()->isVisible());
    QVERIFY(!client.frame()->header()->isRefreshing());
    QCOMPARE(client.frame()->reads().businessName(), QStringLiteral("Later Ltd"));
}

void TestFrame::overscrollIsDampedAndBounded()
{
    Overscroll overscroll;
    // Wheel up at the top: the content follows down by 5 % of the distance.
    QCOMPARE(overscroll.push(-100), 5.0);
    // Then damped by how far it already is.
    QCOMPARE(overscroll.push(-100), 5.0 + 5.0 * (1 - 5.0 / 14));
    // Fifty hard pushes only bring the offset up to kLimit, never past it.
    for (int i = 0; i < 50; ++i)
        overscroll.push(-1000);
    QVERIFY(overscroll.offset() <= Overscroll::kLimit);
    QCOMPARE(overscroll.offset(), Overscroll::kLimit);
    overscroll.setOffset(0);
    // From rest, a push the other way gives -10: 5 % of 200, with the sign following the
    // direction.
    QCOMPARE(overscroll.push(200), -10.0);
}

void TestFrame::newScreenFadesIn_data()
{
    QTest::addColumn<bool>("reducedMotion");
    QTest::newRow("fades in") << false;
    QTest::newRow("reduced motion: at once") << true;
}

// The screen starts hidden under the canvas colour and comes through as the fade ends; asked for
// reduced motion, it shows at once.
void TestFrame::newScreenFadesIn()
{
    QFETCH(bool, reducedMotion);
    ContentArea area(reducedMotion);
    area.resize(600, 400);
    auto *screen = new QWidget;
    screen->setMinimumHeight(300);
    screen->setAutoFillBackground(true);
    QPalette red = screen->palette();
    red.setColor(QPalette::Window, Qt::red);
    screen->setPalette(red);
    area.setPage(screen);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Samples the colour at the viewport's centre, which lies inside the red screen.
    const auto middle = [&area] {
        const QImage shot = area.viewport()->grab().toImage();
        return QColor(shot.pixel(shot.rect().center()));
    };

    // Starts the fade. With motion allowed, the centre shows the canvas colour at first and turns
    // red once the fade ends. With reduced motion it is red at once.
    area.pathChanged();
    QCOMPARE(middle(), reducedMotion ? QColor(Qt::red) : Theme::canvas());
    QTRY_COMPARE(middle(), QColor(Qt::red));
    // The cover widget is removed once the fade has ended.
    QTRY_VERIFY(area.viewport()->findChild<QWidget *>(QStringLiteral("fadeCover")) == nullptr);
}

void TestFrame::unsettledCountsBySign()
{
    // A positive balance counts as a creditor, a negative one as a debtor, and zero as neither: 1
    // gives one creditor, while -1 and -20000 give two debtors.
    const UnsettledPage page = UnsettledPage::fromJson(
        QJsonDocument::fromJson(R"({"items":[{"balancePesewas":1},{"balancePesewas":0},)"
                                R"({"balancePesewas":-1},{"balancePesewas":-20000}]})")
            .object());
    const UnsettledCounts counts = countUnsettled(page.items);
    QCOMPARE(counts.creditors, 1);
    QCOMPARE(counts.debtors, 2);
}

// With version 1.0.8 on offer: the button checks, then after "Later" reads "Update to version
// 1.0.8", shows its dot and opens the known update without asking the server again.
void TestFrame::updateButtonFollowsTheKnownUpdate()
{
    Updates updates(QStringLiteral("1.0.8"));
    Client client({}, 0, {}, &updates.controller);
    client.start();
    UpdateButton *button = client.frame()->header()->updateButton();
    QVERIFY(button != nullptr);
    QCOMPARE(button->accessibleName(), QStringLiteral("Check for updates"));
    QVERIFY(!button->hasUpdate());

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(updateTitle(client.view), QStringLiteral("Version 1.0.8 is ready"));
    // "Later" closes the dialog but keeps the update known, so the button then names the version
    // and shows its dot.
    pressIn(updateDialog(client.view), QStringLiteral("Later"));
    QVERIFY(updateDialog(client.view) == nullptr);
    QCOMPARE(button->accessibleName(), QStringLiteral("Update to version 1.0.8"));
    QCOMPARE(button->toolTip(), QStringLiteral("Update to version 1.0.8"));
    QVERIFY(button->hasUpdate());

    // The manifest request count is taken before the second click, and it stays the same after it.
    const int checks = updates.checks();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(updateTitle(client.view), QStringLiteral("Version 1.0.8 is ready"));
    QCOMPARE(updates.checks(), checks);
}

void TestFrame::helpMenuAndAboutCheckForUpdates()
{
    Updates updates(kAppVersion);
    Client client({}, 0, {}, &updates.controller);
    client.start();
    QAction *check
        = menuAction(client.frame()->menuBar()->menu(u'h'), QStringLiteral("Check for updates…"));
    QVERIFY(check != nullptr);
    check->trigger();
    // The "Checking" title shows at once, before the server answers.
    QCOMPARE(updateTitle(client.view), QStringLiteral("Checking for updates…"));
    QTRY_COMPARE(updateTitle(client.view), QStringLiteral("You are up to date"));
    pressIn(updateDialog(client.view), QStringLiteral("OK"));
    QVERIFY(updateDialog(client.view) == nullptr);

    // The About dialog's own button closes About and runs a second check, so the server has seen
    // two manifest requests.
    client.shell.openDialog(FrameDialog::About);
    QTRY_VERIFY(client.frame()->openDialog() != nullptr);
    pressIn(client.frame()->openDialog(), QStringLiteral("Check for updates"));
    QTRY_VERIFY(client.frame()->openDialog() == nullptr);
    QTRY_COMPARE(updateTitle(client.view), QStringLiteral("You are up to date"));
    QCOMPARE(updates.checks(), 2);
}

void TestFrame::noUpdateEntriesWithoutTheUpdater()
{
    Client client;
    client.start();
    // Without an update controller, there is no update button, no Help menu entry and no About
    // button for updates.
    QVERIFY(client.frame()->header()->updateButton() == nullptr);
    QVERIFY(menuAction(client.frame()->menuBar()->menu(u'h'), QStringLiteral("Check for updates"))
            == nullptr);
    client.shell.openDialog(FrameDialog::About);
    QTRY_VERIFY(client.frame()->openDialog() != nullptr);
    QVERIFY(client.frame()->openDialog()->findChild<QPushButton *>(
                QStringLiteral("aboutCheckForUpdates"))
            == nullptr);
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
