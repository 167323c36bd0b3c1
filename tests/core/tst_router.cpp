/*
 * Qt Test suite that drives Router through a Client fixture holding a router, an app context and a
 * signed-in state that each test answers. Each test first calls router.start with a starting
 * Location, then uses navigate, replace, back, forward or completeSignIn. It then reads
 * location(), view(), the page on show and the history entries. The shown and historyTexts helpers
 * turn the page and history into strings, so expectations read as screen names and paths. Cases
 * cover landing paths and guards per role, sign-in and sign-out, the loading view, history
 * editing, page reuse and deletion, and the error page shown when a screen fails to build.
 */
#include "core/router/router.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/router/loadingpage.h"
#include "core/router/placeholderpage.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/errorscreen.h"
#include "tests/support/routerclient.h"
#include "tests/support/standinroutes.h"

using namespace tamrik;

namespace {

// The placeholders, with stand-ins for the screens the program has built, so the guards are
// checked on every path.
RouteTable placeholderTable()
{
    RouteTable routes;
    // Every call builds a fresh table, so routes one test adds to its copy never reach another
    // test.
    tamrik::test::registerStandInRoutes(routes);
    return routes;
}

// One client whose router follows the signed-in state the test sets.
struct Client : test::RouterClient
{
    // A std::nullopt role starts signed out. The loading flag, as
    // loadingUntilStartUpQuestionAnswered uses it, keeps the router in the loading view until
    // signedIn.answer is called. The callback counts reload requests.
    explicit Client(std::optional<Role> role,
                    RouteTable routes = placeholderTable(),
                    bool loading = false)
        : RouterClient(role, std::move(routes), loading, [this] { ++reloads; })
    {}

    // errorPageLeadsBackToStart expects this to be 1 after the error page's reload button is
    // clicked.
    int reloads = 0;
};

// The screen on show: the placeholder's name, "error", "loading" or "?".
QString shown(const Router &router)
{
    if (auto *placeholder = qobject_cast<PlaceholderPage *>(router.page()))
        return placeholder->screenName();
    // The error page is told apart by its object name, routeErrorPage, rather than by its type.
    if (router.page() != nullptr && router.page()->objectName() == QStringLiteral("routeErrorPage"))
        return QStringLiteral("error");
    if (qobject_cast<LoadingPage *>(router.page()) != nullptr)
        return QStringLiteral("loading");
    return QStringLiteral("?");
}

// Lists every history entry in order, including entries ahead of the current one, so a test sees
// what both back and forward could reach.
QStringList historyTexts(const Router &router)
{
    QStringList texts;
    for (const HistoryEntry &entry : router.history().entries())
        texts.append(entry.location.toString());
    return texts;
}

} // namespace

// Each slot builds its own Client, so no router or history state carries over between tests or
// data rows.
class TestRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void landingByRole_data();
    void landingByRole();
    void guardsByRole_data();
    void guardsByRole();
    void typedForbiddenPathLeavesNoHistoryEntry();
    void aggregatorDetailAllowedExactlyWithList_data();
    void aggregatorDetailAllowedExactlyWithList();
    void unknownPathGoesToLanding();
    void accessRowWithoutNavigationEntryNeedsCompany_data();
    void accessRowWithoutNavigationEntryNeedsCompany();
    void signedOutGoesToLoginRememberingLocation();
    void signInReturnsToRememberedLocation_data();
    void signInReturnsToRememberedLocation();
    void plainSignInLandsOnLandingPath();
    void signingOutLeavesFrameForLogin();
    void loadingUntilStartUpQuestionAnswered();
    void signInScreensShowWhileLoading();
    void historyBackForwardReplace();
    void queryChangeKeepsPage();
    void replacedPageIsDeleted();
    void throwingScreenShowsErrorPage_data();
    void throwingScreenShowsErrorPage();
    void errorPageLeadsBackToStart();
    void detailRouteGetsItsId();
};

// Admin, manager and viewer land on /overview, and supervisor and staff land on /buy-gold. The
// screen column is the placeholder name shown at that path.
void TestRouter::landingByRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("landing");
    QTest::addColumn<QString>("screen");

    QTest::addRow("admin") << Role::Admin << "/overview"
                           << "Overview";
    QTest::addRow("manager") << Role::Manager << "/overview"
                             << "Overview";
    QTest::addRow("viewer") << Role::Viewer << "/overview"
                            << "Overview";
    QTest::addRow("supervisor") << Role::Supervisor << "/buy-gold"
                                << "Buy gold";
    QTest::addRow("staff") << Role::Staff << "/buy-gold"
                           << "Buy gold";
}

void TestRouter::landingByRole()
{
    QFETCH(Role, role);
    QFETCH(QString, landing);
    QFETCH(QString, screen);

    Client client(role);
    // Starting at "/" redirects to the landing path.
    client.router.start(client.context, Location(QStringLiteral("/")));
    QCOMPARE(client.router.location().toString(), landing);
    QCOMPARE(shown(client.router), screen);
    QCOMPARE(client.router.view(), Router::View::Frame);
    // History then holds only the landing path, so "/" never becomes a back target.
    QCOMPARE(historyTexts(client.router), QStringList{landing});
}

// A refused path sends the role to its landing path rather than to an error. A route that checks
// nothing, such as /buy-gold for a viewer, opens for any signed-in role. The viewer reaches
// /expenses through SeeAll alone, since the roles matrix gives it no Record.
void TestRouter::guardsByRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("arrivesAt");

    QTest::addRow("viewer may open buy-gold, which has no check of its own")
        << Role::Viewer << "/buy-gold"
        << "/buy-gold";
    QTest::addRow("viewer may open a customer") << Role::Viewer << "/customers/5"
                                                << "/customers/5";
    QTest::addRow("viewer kept from staff") << Role::Viewer << "/staff"
                                            << "/overview";
    QTest::addRow("viewer may open expenses through see_all") << Role::Viewer << "/expenses"
                                                              << "/expenses";
    QTest::addRow("staff kept from overview") << Role::Staff << "/overview"
                                              << "/buy-gold";
    QTest::addRow("staff kept from inventory") << Role::Staff << "/inventory"
                                               << "/buy-gold";
    QTest::addRow("staff may see debtors") << Role::Staff << "/debtors"
                                           << "/debtors";
    QTest::addRow("supervisor kept from settings") << Role::Supervisor << "/settings"
                                                   << "/buy-gold";
    QTest::addRow("supervisor may open cash vault") << Role::Supervisor << "/cash-vault"
                                                    << "/cash-vault";
    QTest::addRow("manager kept from backup") << Role::Manager << "/backup"
                                              << "/overview";
    QTest::addRow("manager may read the activity log") << Role::Manager << "/activity-log"
                                                       << "/activity-log";
    QTest::addRow("admin may open staff") << Role::Admin << "/staff"
                                          << "/staff";
    QTest::addRow("query kept when allowed") << Role::Admin << "/customers?new=1"
                                             << "/customers?new=1";
}

void TestRouter::guardsByRole()
{
    QFETCH(Role, role);
    QFETCH(QString, path);
    QFETCH(QString, arrivesAt);

    Client client(role);
    client.router.start(client.context, Location::parse(path));
    QCOMPARE(client.router.location().toString(), arrivesAt);
    // A refused start leaves only the arrival in history, not the refused path.
    QCOMPARE(historyTexts(client.router), QStringList{arrivesAt});
}

// Refusal in a running frame adds the landing path as a new entry, so back still returns to where
// the user was. Here staff at /customers asks for /staff, history becomes /customers then
// /buy-gold, and back reaches /customers.
void TestRouter::typedForbiddenPathLeavesNoHistoryEntry()
{
    Client client(Role::Staff);
    client.router.start(client.context, Location(QStringLiteral("/customers")));
    client.router.navigate(QStringLiteral("/staff"));

    QCOMPARE(client.router.location().toString(), QStringLiteral("/buy-gold"));
    QCOMPARE(shown(client.router), QStringLiteral("Buy gold"));
    QVERIFY(!historyTexts(client.router).contains(QStringLiteral("/staff")));
    QCOMPARE(historyTexts(client.router), (QStringList{"/customers", "/buy-gold"}));
    QVERIFY(client.router.back());
    QCOMPARE(client.router.location().toString(), QStringLiteral("/customers"));
}

// For each role, access to the aggregator detail must equal access to the list. Staff is refused
// both, and the other roles reach /aggregators/17 with the Aggregator screen.
void TestRouter::aggregatorDetailAllowedExactlyWithList_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("allowed");

    QTest::addRow("admin") << Role::Admin << true;
    QTest::addRow("manager") << Role::Manager << true;
    QTest::addRow("supervisor") << Role::Supervisor << true;
    QTest::addRow("viewer") << Role::Viewer << true;
    QTest::addRow("staff") << Role::Staff << false;
}

void TestRouter::aggregatorDetailAllowedExactlyWithList()
{
    QFETCH(Role, role);
    QFETCH(bool, allowed);

    Client client(role);
    client.router.start(client.context, Location(QStringLiteral("/aggregators")));
    QCOMPARE(client.router.location().path() == QStringLiteral("/aggregators"), allowed);

    client.router.navigate(QStringLiteral("/aggregators/17"));
    QCOMPARE(client.router.location().path() == QStringLiteral("/aggregators/17"), allowed);
    QCOMPARE(shown(client.router) == QStringLiteral("Aggregator"), allowed);
}

// An unmatched path, even with an extra segment and a query, is handled like a refused one. The
// manager goes to /overview, which is added after /sales.
void TestRouter::unknownPathGoesToLanding()
{
    Client client(Role::Manager);
    client.router.start(client.context, Location(QStringLiteral("/sales")));
    client.router.navigate(QStringLiteral("/no-such-screen/3?x=1"));

    QCOMPARE(client.router.location().toString(), QStringLiteral("/overview"));
    QCOMPARE(historyTexts(client.router), (QStringList{"/sales", "/overview"}));
}

// A route added with RouteCheck::Access is expected to need the Company capability. Admin, the
// only role holding it in the roles matrix, arrives, and manager is sent to its landing path.
void TestRouter::accessRowWithoutNavigationEntryNeedsCompany_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("arrivesAt");

    QTest::addRow("admin holds company") << Role::Admin << "/company-export";
    QTest::addRow("manager does not") << Role::Manager << "/overview";
}

void TestRouter::accessRowWithoutNavigationEntryNeedsCompany()
{
    QFETCH(Role, role);
    QFETCH(QString, arrivesAt);

    RouteTable routes = placeholderTable();
    routes.add({QStringLiteral("/company-export"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new PlaceholderPage(context, match, QStringLiteral("Export"));
                }});
    Client client(role, std::move(routes));
    client.router.start(client.context, Location(QStringLiteral("/company-export")));
    QCOMPARE(client.router.location().toString(), arrivesAt);
}

// While signed out, a wanted path shows the sign-in view at /login and is kept in returnTo.
// History holds only /login.
void TestRouter::signedOutGoesToLoginRememberingLocation()
{
    Client client(std::nullopt);
    client.router.start(client.context, Location(QStringLiteral("/day-end")));

    QCOMPARE(client.router.location().toString(), QStringLiteral("/login"));
    QCOMPARE(client.router.view(), Router::View::SignIn);
    QCOMPARE(shown(client.router), QStringLiteral("Sign in"));
    // value_or turns a missing returnTo into an empty location, so the comparison fails instead of
    // reading an empty optional.
    QCOMPARE(client.router.returnTo().value_or(Location()).toString(), QStringLiteral("/day-end"));
    QCOMPARE(historyTexts(client.router), QStringList{"/login"});
}

// After sign-in the router goes to the remembered location with its query. Both "/" and a location
// the new role may not open end at the role's landing path, so staff wanting /settings arrives at
// /buy-gold.
void TestRouter::signInReturnsToRememberedLocation_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("arrivesAt");

    QTest::addRow("day end") << "/day-end" << Role::Supervisor << "/day-end";
    QTest::addRow("with its query") << "/customers?new=1" << Role::Staff << "/customers?new=1";
    QTest::addRow("root goes on to landing") << "/" << Role::Staff << "/buy-gold";
    QTest::addRow("remembered screen the role may not open")
        << "/settings" << Role::Staff << "/buy-gold";
}

void TestRouter::signInReturnsToRememberedLocation()
{
    QFETCH(QString, wanted);
    QFETCH(Role, role);
    QFETCH(QString, arrivesAt);

    Client client(std::nullopt);
    client.router.start(client.context, Location::parse(wanted));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
    // QPointer keeps track of the sign-in page, so the check below is made against that same
    // widget.
    QPointer<QWidget> signInPage = client.router.page();

    client.signedIn.answer(role);
    // The sign-in screen stays until it moves on by itself.
    QCOMPARE(client.router.page(), signInPage.data());
    // Only after completeSignIn does the router leave /login. History is then reset to the arrival
    // alone, with /login dropped.
    client.router.completeSignIn();

    QCOMPARE(client.router.location().toString(), arrivesAt);
    QCOMPARE(client.router.view(), Router::View::Frame);
    QCOMPARE(historyTexts(client.router), QStringList{arrivesAt});
}

// Opening /login directly leaves returnTo empty, so completing sign-in falls back to the role's
// landing path, /overview for a viewer.
void TestRouter::plainSignInLandsOnLandingPath()
{
    Client client(std::nullopt);
    client.router.start(client.context, Location(QStringLiteral("/login")));
    QVERIFY(!client.router.returnTo());

    client.signedIn.answer(Role::Viewer);
    client.router.completeSignIn();
    QCOMPARE(client.router.location().toString(), QStringLiteral("/overview"));
    QCOMPARE(historyTexts(client.router), QStringList{"/overview"});
}

// Signing out from the frame moves straight to /login without any extra call. pageChanged fires
// exactly once, so the frame page is swapped for the sign-in page in a single step.
void TestRouter::signingOutLeavesFrameForLogin()
{
    Client client(Role::Admin);
    client.router.start(client.context, Location(QStringLiteral("/staff")));
    QSignalSpy pages(&client.router, &Router::pageChanged);

    client.signedIn.answer(std::nullopt);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/login"));
    QCOMPARE(client.router.view(), Router::View::SignIn);
    QCOMPARE(pages.count(), 1);
}

// With loading set, the router shows the loading view but already reports the requested location.
// Once the state is answered it opens that location in the frame, which a supervisor may do for
// /inventory.
void TestRouter::loadingUntilStartUpQuestionAnswered()
{
    Client client(std::nullopt, placeholderTable(), true);
    client.router.start(client.context, Location(QStringLiteral("/inventory")));

    QCOMPARE(client.router.view(), Router::View::Loading);
    QCOMPARE(shown(client.router), QStringLiteral("loading"));
    QCOMPARE(client.router.location().toString(), QStringLiteral("/inventory"));

    client.signedIn.answer(Role::Supervisor);
    QCOMPARE(client.router.view(), Router::View::Frame);
    QCOMPARE(shown(client.router), QStringLiteral("Gold inventory"));
}

// Sign-in paths skip the loading view: /login with a query shows the sign-in screen while the
// start-up question is still open.
void TestRouter::signInScreensShowWhileLoading()
{
    Client client(std::nullopt, placeholderTable(), true);
    client.router.start(client.context, Location::parse(QStringLiteral("/login?error=x")));
    QCOMPARE(client.router.view(), Router::View::SignIn);
    QCOMPARE(shown(client.router), QStringLiteral("Sign in"));
}

// start counts as a move, so start plus two navigations give three locationChanged signals. Back
// stops at the first entry. Replace swaps the current entry and keeps the ones ahead. Navigating
// from a middle entry drops every entry after it, so going to /expenses from /debtors discards
// /customers and leaves nothing to go forward to.
void TestRouter::historyBackForwardReplace()
{
    Client client(Role::Admin);
    QSignalSpy moves(&client.router, &Router::locationChanged);
    client.router.start(client.context, Location(QStringLiteral("/overview")));
    client.router.navigate(QStringLiteral("/sales"));
    client.router.navigate(QStringLiteral("/customers"));
    QCOMPARE(moves.count(), 3);

    QVERIFY(client.router.back());
    QCOMPARE(shown(client.router), QStringLiteral("Sales and Payments"));
    QVERIFY(client.router.back());
    QCOMPARE(shown(client.router), QStringLiteral("Overview"));
    QVERIFY(!client.router.back());
    QVERIFY(client.router.forward());
    QCOMPARE(client.router.location().toString(), QStringLiteral("/sales"));

    client.router.replace(Location(QStringLiteral("/debtors")));
    QCOMPARE(shown(client.router), QStringLiteral("Debtors"));
    QCOMPARE(historyTexts(client.router), (QStringList{"/overview", "/debtors", "/customers"}));
    QVERIFY(client.router.forward());
    QCOMPARE(shown(client.router), QStringLiteral("Customers"));
    QVERIFY(!client.router.forward());

    client.router.back();
    client.router.navigate(QStringLiteral("/expenses"));
    QCOMPARE(historyTexts(client.router), (QStringList{"/overview", "/debtors", "/expenses"}));
    QVERIFY(!client.router.history().canGoForward());
}

// A location that differs only in its query keeps the same Page object. The page is told through
// Page::locationChanged, and replace rewrites the single history entry in place.
void TestRouter::queryChangeKeepsPage()
{
    Client client(Role::Staff);
    client.router.start(client.context, Location::parse(QStringLiteral("/customers?new=1")));
    auto *page = qobject_cast<Page *>(client.router.page());
    QVERIFY(page != nullptr);
    QSignalSpy pageMoves(page, &Page::locationChanged);

    client.router.replace(Location(QStringLiteral("/customers")));
    QCOMPARE(client.router.page(), page);
    QCOMPARE(page->location(), Location(QStringLiteral("/customers")));
    QCOMPARE(pageMoves.count(), 1);
    QCOMPARE(historyTexts(client.router), QStringList{"/customers"});
}

// The old page is deleted through a deferred delete, so the test flushes DeferredDelete events
// before checking that its QPointer is null.
void TestRouter::replacedPageIsDeleted()
{
    Client client(Role::Admin);
    client.router.start(client.context, Location(QStringLiteral("/overview")));
    QPointer<QWidget> first = client.router.page();
    client.router.navigate(QStringLiteral("/settings"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(client.router.page() != nullptr);
}

// A plain exception is shown with a fixed message rather than its own text. An ApiError is shown
// with its message as given.
void TestRouter::throwingScreenShowsErrorPage_data()
{
    QTest::addColumn<bool>("apiError");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownText");

    QTest::addRow("plain exception")
        << false << "The sales list could not be built"
        << "This screen hit a problem and could not open. It has been reported.";
    QTest::addRow("api error") << true << "Not allowed here"
                               << "Not allowed here";
}

// The route added for /sales throws from its factory. The router must catch the exception, keep
// location /sales and the frame view, and show a page holding an ErrorScreen and an errorText
// label.
void TestRouter::throwingScreenShowsErrorPage()
{
    QFETCH(bool, apiError);
    QFETCH(QString, message);
    QFETCH(QString, shownText);

    RouteTable routes = placeholderTable();
    routes.add({QStringLiteral("/sales"),
                RouteCheck::SignedIn,
                [apiError, message](AppContext &, const RouteMatch &) -> Page * {
                    if (apiError)
                        throw ApiError(QStringLiteral("forbidden"), message);
                    throw std::runtime_error(message.toStdString());
                }});
    Client client(Role::Admin, std::move(routes));
    client.router.start(client.context, Location(QStringLiteral("/overview")));
    client.router.navigate(QStringLiteral("/sales"));

    QCOMPARE(client.router.location().toString(), QStringLiteral("/sales"));
    QCOMPARE(client.router.view(), Router::View::Frame);
    QCOMPARE(shown(client.router), QStringLiteral("error"));
    QVERIFY(client.router.page()->findChild<ErrorScreen *>() != nullptr);
    auto *text = client.router.page()->findChild<QLabel *>(QStringLiteral("errorText"));
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(), shownText);

    // The frame keeps working: the next location shows its screen.
    client.router.navigate(QStringLiteral("/customers"));
    QCOMPARE(shown(client.router), QStringLiteral("Customers"));
}

// A factory that returns nullptr is handled like a failure and shows the error page. Its reload
// button calls the Client callback once. backToStart sends a supervisor to /buy-gold, the landing
// path for that role.
void TestRouter::errorPageLeadsBackToStart()
{
    RouteTable routes = placeholderTable();
    routes.add({QStringLiteral("/inventory"),
                RouteCheck::Access,
                [](AppContext &, const RouteMatch &) -> Page * {
                    return nullptr;
                }});
    Client client(Role::Supervisor, std::move(routes));
    client.router.start(client.context, Location(QStringLiteral("/inventory")));
    QCOMPARE(shown(client.router), QStringLiteral("error"));

    auto *reload = client.router.page()->findChild<QPushButton *>(QStringLiteral("reload"));
    QVERIFY(reload != nullptr);
    QTest::mouseClick(reload, Qt::LeftButton);
    QCOMPARE(client.reloads, 1);

    auto *button = client.router.page()->findChild<QPushButton *>(QStringLiteral("backToStart"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Back to start"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/buy-gold"));
    QCOMPARE(shown(client.router), QStringLiteral("Buy gold"));
}

// Longer paths match their own routes: /customers/17/statement opens the statement screen with id
// parameter 17, not the customer screen. The receipt path and the plain customer path each show
// their own screen.
void TestRouter::detailRouteGetsItsId()
{
    Client client(Role::Staff);
    client.router.start(client.context, Location(QStringLiteral("/customers/17/statement")));
    auto *page = qobject_cast<PlaceholderPage *>(client.router.page());
    QVERIFY(page != nullptr);
    QCOMPARE(page->screenName(), QStringLiteral("Customer statement"));
    QCOMPARE(page->match().param(QStringLiteral("id")), QStringLiteral("17"));

    client.router.navigate(QStringLiteral("/buy-gold/204/receipt"));
    QCOMPARE(shown(client.router), QStringLiteral("Receipt"));
    client.router.navigate(QStringLiteral("/customers/17"));
    QCOMPARE(shown(client.router), QStringLiteral("Customer"));
}

// QTEST_MAIN creates a QApplication here, which the widget pages and the clicked error page
// buttons need. The moc include that follows supplies the meta-object code for TestRouter.
QTEST_MAIN(TestRouter)
#include "tst_router.moc"
