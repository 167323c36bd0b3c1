/*
 * Drives the server's account endpoints over HTTP through one ServerHarness shared by every slot:
 * registration, email confirmation, sign-in, token refresh and logout, sign-in throttling,
 * password reset, recovery codes and password changes. The harness is built in initTestCase and
 * destroyed in cleanupTestCase, so companies, mail and the harness clock carry over from slot to
 * slot, and each slot creates its own company or address to stay apart from the others. Time
 * limits are checked by moving the harness clock forward instead of waiting. signInFrom goes
 * around the harness and writes a raw login request from a chosen loopback address, so the tests
 * can tell per-address throttling from per-account throttling.
 */
#include "tests/server/servertestmain.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>

using namespace tamrik::test;

namespace {

// Keeps only the path and query of a link built on the server's public URL, because the harness
// get takes a path on the test server rather than a full URL.
QString pathOf(const QString &link)
{
    return QUrl(link).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
}

// Looks in the body only: the headers' random Message-ID can look like a code.
QString codeIn(const QString &mail, const QString &pattern)
{
    // The first blank line (CRLF CRLF) ends the mail headers, so the search starts there; the
    // slice keeps the separator itself, which the patterns cannot match.
    const QString body = mail.mid(mail.indexOf(QStringLiteral("\r\n\r\n")));
    // captured(0) is the whole match, or an empty string when nothing matches, which callers check
    // with isEmpty before using the code.
    return QRegularExpression(pattern).match(body).captured(0);
}

} // namespace

// Qt Test runs these slots in the order they are declared against the one harness, so a clock
// advance in one slot also moves time for every slot after it.
class TestServerAccounts : public QObject
{
    Q_OBJECT

public:
    // Only stores the backend; nothing is started until initTestCase builds the harness with it.
    explicit TestServerAccounts(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // Built once for the whole class, so registrations, mail and failed sign-ins from earlier
    // slots are still there in later ones.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    // Destroys the harness and its server after the last slot has run.
    void cleanupTestCase() { m_harness.reset(); }

    void registerConfirmSignInRefreshLogout();
    // The _data slot supplies one row per refused registration; Qt Test runs registrationRefusals
    // once for each row.
    void registrationRefusals_data();
    void registrationRefusals();
    void duplicateEmailRefused();
    void confirmationLinkExpiresAfterTenMinutes();
    void resendSendsNewLinkOnlyForUnconfirmed();
    void signInByNameOrEmailInAnyCase();
    void wrongPasswordAndUnknownAccountAnswerAlike();
    void disabledAccountRefused();
    void refreshRotatesAndReuseRevokesSignIn();
    // The throttle slots move the clock forward before they start, so failures left by earlier
    // slots fall outside the fifteen-minute window.
    void throttlesAfterTenFailuresUntilWindowPasses();
    void throttlesFiftyFailuresFromOneAddress();
    void outsiderCannotLockOutTheAccount();
    void forgotAndResetPassword();
    void forgotAnswersAlikeForUnknownAccounts();
    void resetCodeExpiresAfterFifteenMinutes();
    void recoveryCodeReplacedOnUse();
    void changePassword();
    void accessTokenExpiresAfterFifteenMinutes();

private:
    // A sign-in sent from another loopback address, as from another computer.
    int signInFrom(const QString &address, const QString &identifier, const QString &password);
    // Dereferences without a check, so it is only valid between initTestCase and cleanupTestCase.
    ServerHarness &h() { return *m_harness; }

    Backend m_backend;
    // Owns the harness; reset in cleanupTestCase ends the server before the test object goes away.
    std::unique_ptr<ServerHarness> m_harness;
};

// Follows one account from registration to logout and checks that each token stops working at the
// point the server says it should.
void TestServerAccounts::registerConfirmSignInRefreshLogout()
{
    // A fresh address is needed because a second registration with a taken email is refused with
    // 409.
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("Efua"));
    // The company name is padded with spaces and the full name has an accented letter; later
    // checks expect the trimmed name in settings and the accented name unchanged.
    const Reply registered = h().post(QStringLiteral("/auth/register"),
                                      {{"companyName", "  Efua Gold  "},
                                       {"fullName", "Éfua Ansah"},
                                       {"email", email},
                                       {"password", "a good password"}});
    QCOMPARE(registered.status, 201);
    const QString recovery = registered.object().value("recoveryCode").toString();
    // The recovery code must be four groups of four capital letters or digits joined by hyphens;
    // the failure message prints the actual code.
    QVERIFY2(QRegularExpression("^[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}-[A-Z0-9]{4}$")
                 .match(recovery)
                 .hasMatch(),
             qPrintable(recovery));

    // Signing in before the address is confirmed is refused with 403 and a code the client can act
    // on, even though the password is right.
    const Reply early = h().post(QStringLiteral("/auth/login"),
                                 {{"identifier", email}, {"password", "a good password"}});
    QCOMPARE(early.status, 403);
    QCOMPARE(early.code(), QStringLiteral("email_unverified"));
    QVERIFY(early.message().contains(QStringLiteral("Confirm your email")));

    const QString link = h().confirmationLinkFor(email);
    // The link must point at the public URL's verify-email route with the token in the query
    // string.
    QVERIFY2(
        link.startsWith(h().server().publicUrl() + QStringLiteral("/auth/verify-email?token=")),
        qPrintable(link));
    const Reply confirmed = h().get(pathOf(link));
    QCOMPARE(confirmed.status, 200);
    QVERIFY(confirmed.body.contains("confirmed"));
    // Opening the same link a second time gives 400.
    QCOMPARE(h().get(pathOf(link)).status, 400); // a link works once

    const Reply login = h().post(QStringLiteral("/auth/login"),
                                 {{"identifier", email}, {"password", "a good password"}});
    QCOMPARE(login.status, 200);
    const QJsonObject answer = login.object();
    const QJsonObject user = answer.value("user").toObject();
    // The person who registers the company becomes its admin.
    QCOMPARE(user.value("role").toString(), QStringLiteral("admin"));
    QCOMPARE(user.value("fullName").toString(), QStringLiteral("Éfua Ansah"));
    // Only the start of the generated username is pinned, so the rest of it may vary.
    QVERIFY2(user.value("username").toString().startsWith(QStringLiteral("efua")),
             qPrintable(user.value("username").toString()));
    QVERIFY(user.value("id").toInteger() > 0);
    // Only the length of the access token is pinned, not its content.
    QCOMPARE(answer.value("accessToken").toString().size(), 43);
    QVERIFY(!answer.value("refreshExpiresAt").toString().isEmpty());

    const QString access = answer.value("accessToken").toString();
    // The access token is passed as the harness's bearer argument; /auth/me must answer for the
    // same user id that the login returned.
    const Reply me = h().get(QStringLiteral("/auth/me"), access);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value("id").toInteger(), user.value("id").toInteger());
    // The registered company name, trimmed of its surrounding spaces, becomes the business name in
    // settings.
    QCOMPARE(h().get(QStringLiteral("/settings"), access).object().value("businessName").toString(),
             QStringLiteral("Efua Gold"));

    // Refresh returns a new pair; the new access token must differ from the old one and work at
    // once.
    const Reply refreshed = h().post(QStringLiteral("/auth/refresh"),
                                     {{"refreshToken", answer.value("refreshToken")}});
    QCOMPARE(refreshed.status, 200);
    const QString newAccess = refreshed.object().value("accessToken").toString();
    const QString newRefresh = refreshed.object().value("refreshToken").toString();
    QVERIFY(newAccess != access);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), newAccess).status, 200);

    // Logout takes the refresh token and answers 204; after it the access token from the same pair
    // is refused too, so logout ends the whole sign-in.
    QCOMPARE(h().post(QStringLiteral("/auth/logout"), {{"refreshToken", newRefresh}}).status, 204);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), newAccess).status, 401);
    QCOMPARE(h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", newRefresh}}).status, 401);
}

// Each row breaks exactly one registration rule and names the field and message the server must
// report for it.
void TestServerAccounts::registrationRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    // Builds a complete request body so that each row changes only the field it is testing.
    const auto body = [](QString company, QString name, QString email, QString password) {
        return QJsonObject{
            {"companyName", company}, {"fullName", name}, {"email", email}, {"password", password}};
    };
    const QString email = QStringLiteral("someone@example.com");
    // " A " trims to a single letter, which counts as no company name.
    QTest::addRow("one-letter company")
        << body(" A ", "Ama Mensah", email, "long enough pw") << "companyName"
        << "Enter the company name";
    // 121 characters is one over the 120-character limit named in the message.
    QTest::addRow("company too long")
        << body(QString(121, 'x'), "Ama Mensah", email, "long enough pw") << "companyName"
        << "Use at most 120 characters";
    QTest::addRow("one-letter name") << body("Gold Ltd", "A", email, "long enough pw") << "fullName"
                                     << "Enter your name";
    QTest::addRow("no at sign") << body(
        "Gold Ltd", "Ama Mensah", "ama.example.com", "long enough pw")
                                << "email"
                                << "Enter a valid email address";
    QTest::addRow("apostrophe before at")
        << body("Gold Ltd", "Ama Mensah", "ama'@example.com", "long enough pw") << "email"
        << "Enter a valid email address";
    QTest::addRow("one-letter top domain")
        << body("Gold Ltd", "Ama Mensah", "ama@example.c", "long enough pw") << "email"
        << "Enter a valid email address";
    // Nine digits is one short of the ten-character minimum.
    QTest::addRow("nine-character password")
        << body("Gold Ltd", "Ama Mensah", email, "123456789") << "password"
        << "Use at least 10 characters";
    // A number where text is expected is refused with its own message rather than a length
    // message.
    QTest::addRow("password not text") << QJsonObject{{"companyName", "Gold Ltd"},
                                                      {"fullName", "Ama Mensah"},
                                                      {"email", email},
                                                      {"password", 1234567890}}
                                       << "password"
                                       << "Enter text here.";
}

// Counts companies before and after the post, so a refused registration is also shown to have
// written no company row.
void TestServerAccounts::registrationRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const qint64 companies = h().count(QStringLiteral("companies"));
    const Reply reply = h().post(QStringLiteral("/auth/register"), body);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.code(), QStringLiteral("invalid"));
    // reply.field looks up the message reported for the named field in the 422 answer.
    QCOMPARE(reply.field(field), message);
    QCOMPARE(h().count(QStringLiteral("companies")), companies);
}

// The second registration uses the first address in capitals, so the clash must be found without
// regard to case.
void TestServerAccounts::duplicateEmailRefused()
{
    const Account first = h().newCompany(QStringLiteral("dup"));
    const qint64 companies = h().count(QStringLiteral("companies"));
    const Reply again = h().post(QStringLiteral("/auth/register"),
                                 {{"companyName", "Other Gold"},
                                  {"fullName", "Someone Else"},
                                  {"email", first.email.toUpper()},
                                  {"password", "another password"}});
    QCOMPARE(again.status, 409);
    QVERIFY(!again.field(QStringLiteral("email")).isEmpty());
    // The refused registration leaves the number of companies unchanged.
    QCOMPARE(h().count(QStringLiteral("companies")), companies);
}

// The clock moves 10 × 60 × 1000 + 1 = 600,001 ms, one millisecond past ten minutes, so the link
// is just out of date.
void TestServerAccounts::confirmationLinkExpiresAfterTenMinutes()
{
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("late"));
    QCOMPARE(h().post(QStringLiteral("/auth/register"),
                      {{"companyName", "Late Gold"},
                       {"fullName", "Yaw Late"},
                       {"email", email},
                       {"password", "a good password"}})
                 .status,
             201);
    const QString link = h().confirmationLinkFor(email);
    h().clock().advanceMs(10 * 60 * 1000 + 1);
    QCOMPARE(h().get(pathOf(link)).status, 400);
    // The expired link confirmed nothing, so sign-in still reports email_unverified.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", email}, {"password", "a good password"}})
                 .code(),
             QStringLiteral("email_unverified"));
}

// Resend mails a new link only while the address is unconfirmed, and answers 204 in every case, so
// the reply does not show whether the address is registered.
void TestServerAccounts::resendSendsNewLinkOnlyForUnconfirmed()
{
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("resend"));
    h().post(QStringLiteral("/auth/register"),
             {{"companyName", "Resend Gold"},
              {"fullName", "Abena Resend"},
              {"email", email},
              {"password", "a good password"}});
    const QString first = h().confirmationLinkFor(email);
    QCOMPARE(h().post(QStringLiteral("/auth/resend-verification"), {{"email", email}}).status, 204);
    // Two mails: the one from registration and the one from the resend.
    QCOMPARE(h().mailCountTo(email), 2);
    const QString second = h().confirmationLinkFor(email);
    // The resend carries a new token, not a copy of the first link.
    QVERIFY(first != second);
    QCOMPARE(h().get(pathOf(second)).status, 200);
    QCOMPARE(h().post(QStringLiteral("/auth/resend-verification"), {{"email", email}}).status, 204);
    // Once the address is confirmed, a resend still answers 204 but sends nothing, so the count
    // stays at 2.
    QCOMPARE(h().mailCountTo(email), 2);
    const QString nobody = ServerHarness::uniqueEmail(QStringLiteral("nobody"));
    QCOMPARE(h().post(QStringLiteral("/auth/resend-verification"), {{"email", nobody}}).status,
             204);
    // An unregistered address gets the same 204 and no mail at all.
    QCOMPARE(h().mailCountTo(nobody), 0);
}

// The username is sent in capitals and the email in capitals with spaces around it; both must sign
// in, so the lookup ignores case and trims the identifier.
void TestServerAccounts::signInByNameOrEmailInAnyCase()
{
    const Account admin = h().newCompany(QStringLiteral("case"));
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username.toUpper()}, {"password", admin.password}})
                 .status,
             200);
    QCOMPARE(
        h().post(QStringLiteral("/auth/login"),
                 {{"identifier", "  " + admin.email.toUpper() + " "}, {"password", admin.password}})
            .status,
        200);
}

// A wrong password and an unknown account must give byte-identical bodies as well as the same
// status, so the answer does not tell which of the two happened.
void TestServerAccounts::wrongPasswordAndUnknownAccountAnswerAlike()
{
    const Account admin = h().newCompany(QStringLiteral("alike"));
    const Reply wrong
        = h().post(QStringLiteral("/auth/login"),
                   {{"identifier", admin.username}, {"password", "not the password"}});
    const Reply unknown
        = h().post(QStringLiteral("/auth/login"),
                   {{"identifier", "nobody-here"}, {"password", "not the password"}});
    QCOMPARE(wrong.status, 401);
    QCOMPARE(unknown.status, 401);
    QCOMPARE(wrong.body, unknown.body);
}

// Deactivating a staff member refuses new sign-ins with a fixed message and also ends the tokens
// they already hold.
void TestServerAccounts::disabledAccountRefused()
{
    const Account admin = h().newCompany(QStringLiteral("disabled"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    // Only the admin's token is used to switch the account off; the endpoint answers 204 with no
    // body.
    QCOMPARE(h().put(QStringLiteral("/users/%1/active").arg(staff.id),
                     {{"active", false}},
                     admin.accessToken)
                 .status,
             204);
    const Reply refused = h().post(QStringLiteral("/auth/login"),
                                   {{"identifier", staff.username}, {"password", staff.password}});
    QCOMPARE(refused.status, 403);
    QCOMPARE(refused.code(), QStringLiteral("account_disabled"));
    QCOMPARE(refused.message(),
             QStringLiteral("This account has been disabled. Ask your administrator."));
    // Deactivation also ends the sign-ins they already had.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), staff.accessToken).status, 401);
    QCOMPARE(
        h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", staff.refreshToken}}).status,
        401);
}

// Each refresh token works once; presenting a spent one ends the whole sign-in it belongs to, but
// other sign-ins of the same person are left alone.
void TestServerAccounts::refreshRotatesAndReuseRevokesSignIn()
{
    const Account admin = h().newCompany(QStringLiteral("rotate"));
    // A second sign-in of the same person, which must survive the revocation below.
    const Account other = h().signIn(admin.username, admin.password);
    const Reply first
        = h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", admin.refreshToken}});
    QCOMPARE(first.status, 200);
    const QString rotated = first.object().value("refreshToken").toString();
    const QString access = first.object().value("accessToken").toString();
    QVERIFY(rotated != admin.refreshToken);

    // The original refresh token was already used for the first refresh, so this second use is a
    // reuse.
    const Reply reused
        = h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", admin.refreshToken}});
    QCOMPARE(reused.status, 401);
    // The whole sign-in is gone: its newest pair no longer works either.
    QCOMPARE(h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", rotated}}).status, 401);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), access).status, 401);
    // A separate sign-in of the same person is untouched.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), other.accessToken).status, 200);
    // A token the server never issued is refused with the same 401.
    QCOMPARE(h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", "made-up"}}).status, 401);
}

// Ten wrong passwords for one account block it for the fifteen-minute window, even when the right
// password comes next.
void TestServerAccounts::throttlesAfterTenFailuresUntilWindowPasses()
{
    const Account admin = h().newCompany(QStringLiteral("throttle"));
    // A QCOMPARE that fails inside the loop returns from the slot, so later steps never run on a
    // broken count.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(h().post(QStringLiteral("/auth/login"),
                          {{"identifier", admin.username}, {"password", "wrong password"}})
                     .status,
                 401);
    const Reply blocked = h().post(QStringLiteral("/auth/login"),
                                   {{"identifier", admin.username}, {"password", admin.password}});
    QCOMPARE(blocked.status, 429);
    QCOMPARE(blocked.code(), QStringLiteral("too_many_attempts"));
    // 15 × 60 × 1000 + 1 = 900,001 ms, one millisecond past the window, after which the right
    // password gives 200 again.
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", admin.password}})
                 .status,
             200);
}

// Fifty failures from one address, each aimed at a different account, block that address only for
// accounts that have also failed from it.
void TestServerAccounts::throttlesFiftyFailuresFromOneAddress()
{
    // Moves the clock past the window first, so failures from earlier slots at this address do not
    // count toward the fifty.
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    const Account admin = h().newCompany(QStringLiteral("address"));
    // Each guess uses a different made-up identifier, so no single account gets near its
    // ten-failure limit and only the per-address count grows.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(h().post(QStringLiteral("/auth/login"),
                          {{"identifier", QStringLiteral("guess%1").arg(i)},
                           {"password", "wrong password"}})
                     .status,
                 401);
    // The shop behind the same address still signs in to an account nobody failed on...
    const QJsonObject correct{{"identifier", admin.username}, {"password", admin.password}};
    QCOMPARE(h().post(QStringLiteral("/auth/login"), correct).status, 200);
    // ...but once that account has failed from there too, the address waits out the window.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", "wrong password"}})
                 .status,
             401);
    // One failure on this account from the busy address is now enough to block even the right
    // password.
    QCOMPARE(h().post(QStringLiteral("/auth/login"), correct).status, 429);
    // The same account still signs in from another loopback address, so the block belongs to the
    // address, not the account.
    QCOMPARE(signInFrom(QStringLiteral("127.0.0.3"), admin.username, admin.password), 200);
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    // After the window has passed, the default address is let in again.
    QCOMPARE(h().post(QStringLiteral("/auth/login"), correct).status, 200);
}

// Ten wrong passwords from an outsider close the account to the outsider only.
void TestServerAccounts::outsiderCannotLockOutTheAccount()
{
    // Starts outside any window left open by earlier slots.
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    const Account admin = h().newCompany(QStringLiteral("outsider"));
    const QString outsider = QStringLiteral("127.0.0.2");
    for (int i = 0; i < 10; ++i)
        QCOMPARE(signInFrom(outsider, admin.username, QStringLiteral("guess %1").arg(i)), 401);
    // After ten failures the outsider's address gets 429 even with the right password.
    QCOMPARE(signInFrom(outsider, admin.username, admin.password), 429);
    // The owner, signing in from the harness's default address, is not affected by the outsider's
    // failures.
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", admin.password}})
                 .status,
             200);
    // Signing in clears only the owner's own mistakes: the outsider still waits.
    QCOMPARE(signInFrom(outsider, admin.username, admin.password), 429);
}

// Binding the socket before connecting makes the server see the request coming from that address;
// qFatal ends the whole test run if binding or connecting fails.
int TestServerAccounts::signInFrom(const QString &address,
                                   const QString &identifier,
                                   const QString &password)
{
    QTcpSocket socket;
    if (!socket.bind(QHostAddress(address)))
        qFatal("could not send from %s", qPrintable(address));
    // Connects to the harness server's port on the local host, whatever address the socket was
    // bound to.
    socket.connectToHost(QHostAddress::LocalHost, quint16(h().port()));
    if (!socket.waitForConnected(10'000))
        qFatal("could not reach the test server");
    const QByteArray body
        = QJsonDocument(QJsonObject{{"identifier", identifier}, {"password", password}})
              .toJson(QJsonDocument::Compact);
    // A hand-written HTTP/1.1 request: Content-Length must equal the size of the compact JSON
    // body, and Connection: close makes the server close the socket after replying, which is what
    // ends the read loop below.
    socket.write("POST /auth/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                 "Content-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Waits while the socket is connected and data keeps arriving; the loop ends when the server
    // closes the connection or 60 seconds pass with no data, and readAll then returns everything
    // that was buffered.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(60'000)) {
    }
    // Takes the status line, for example "HTTP/1.1 429 Too Many Requests".
    const QByteArray statusLine = socket.readAll().split('\n').value(0);
    // Splitting that line on spaces gives "HTTP/1.1", "429", …, so element 1 becomes 429; with no
    // reply at all, value(1) is empty and toInt gives 0, which fails any comparison in the tests.
    return statusLine.split(' ').value(1).toInt();
}

// A reset code is mailed on request; it must match, is accepted in any case, works once, and ends
// every existing sign-in.
void TestServerAccounts::forgotAndResetPassword()
{
    const Account admin = h().newCompany(QStringLiteral("forgot"));
    QCOMPARE(
        h().post(QStringLiteral("/auth/forgot-password"), {{"identifier", admin.username}}).status,
        204);
    // The reset code is two groups of four capital letters or digits; the word boundaries keep it
    // from matching part of a longer code.
    const QString code
        = codeIn(h().lastMailTo(admin.email), QStringLiteral("\\b[A-Z0-9]{4}-[A-Z0-9]{4}\\b"));
    QVERIFY(!code.isEmpty());

    // A wrong code is reported on the code field, not as a general failure.
    const Reply wrong = h().post(
        QStringLiteral("/auth/reset-password"),
        {{"identifier", admin.email}, {"code", "AAAA-AAAA"}, {"password", "brand new password"}});
    QCOMPARE(wrong.status, 422);
    QVERIFY(!wrong.field(QStringLiteral("code")).isEmpty());
    // Even with the right code, a five-character password is refused with the same ten-character
    // rule used at registration.
    const Reply shortPassword
        = h().post(QStringLiteral("/auth/reset-password"),
                   {{"identifier", admin.email}, {"code", code}, {"password", "short"}});
    QCOMPARE(shortPassword.field(QStringLiteral("password")),
             QStringLiteral("Use at least 10 characters"));

    // The code is sent in lower case and is still accepted.
    const Reply reset = h().post(QStringLiteral("/auth/reset-password"),
                                 {{"identifier", admin.email},
                                  {"code", code.toLower()},
                                  {"password", "brand new password"}});
    QCOMPARE(reset.status, 204);
    // The reset ends the account's old sign-in: both its access and its refresh token are refused.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), admin.accessToken).status, 401);
    QCOMPARE(
        h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", admin.refreshToken}}).status,
        401);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", admin.password}})
                 .status,
             401);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", "brand new password"}})
                 .status,
             200);
    // A code works once.
    QCOMPARE(
        h().post(QStringLiteral("/auth/reset-password"),
                 {{"identifier", admin.email}, {"code", code}, {"password", "third password!"}})
            .status,
        422);
}

// Asking for a reset for an unknown address answers 204 and sends no mail.
void TestServerAccounts::forgotAnswersAlikeForUnknownAccounts()
{
    const Reply unknown
        = h().post(QStringLiteral("/auth/forgot-password"), {{"identifier", "nobody@example.com"}});
    QCOMPARE(unknown.status, 204);
    QCOMPARE(h().mailCountTo(QStringLiteral("nobody@example.com")), 0);
    // A staff account without an address gets no mail, with the same answer.
    const Account admin = h().newCompany(QStringLiteral("noaddress"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    // A staff member added without an email address gets the same 204; only the status is checked.
    QCOMPARE(
        h().post(QStringLiteral("/auth/forgot-password"), {{"identifier", staff.username}}).status,
        204);
}

// The code expires after 15 × 60 × 1000 + 1 = 900,001 ms, one millisecond past fifteen minutes.
void TestServerAccounts::resetCodeExpiresAfterFifteenMinutes()
{
    const Account admin = h().newCompany(QStringLiteral("expire"));
    h().post(QStringLiteral("/auth/forgot-password"), {{"identifier", admin.email}});
    const QString code
        = codeIn(h().lastMailTo(admin.email), QStringLiteral("\\b[A-Z0-9]{4}-[A-Z0-9]{4}\\b"));
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    QCOMPARE(
        h().post(QStringLiteral("/auth/reset-password"),
                 {{"identifier", admin.email}, {"code", code}, {"password", "brand new password"}})
            .status,
        422);
}

// A recovery code sets a new password with no mail; using it spends it and returns a new one, so
// the person always has exactly one code that works.
void TestServerAccounts::recoveryCodeReplacedOnUse()
{
    const Account admin = h().newCompany(QStringLiteral("recover"));
    // A code of the right shape that is not the account's code is refused with 422.
    const Reply wrong = h().post(QStringLiteral("/auth/recovery-code"),
                                 {{"identifier", admin.username},
                                  {"code", "AAAA-BBBB-CCCC-DDDD"},
                                  {"password", "recovered password"}});
    QCOMPARE(wrong.status, 422);

    // The real code in lower case is accepted; the 200 body carries the new recovery code.
    const Reply used = h().post(QStringLiteral("/auth/recovery-code"),
                                {{"identifier", admin.username},
                                 {"code", admin.recoveryCode.toLower()},
                                 {"password", "recovered password"}});
    QCOMPARE(used.status, 200);
    const QString next = used.object().value("recoveryCode").toString();
    QVERIFY(!next.isEmpty() && next != admin.recoveryCode);
    // Using the recovery code ends the earlier sign-in, as a reset does.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), admin.accessToken).status, 401);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", "recovered password"}})
                 .status,
             200);
    // The old code is spent; the new one works.
    QCOMPARE(h().post(QStringLiteral("/auth/recovery-code"),
                      {{"identifier", admin.username},
                       {"code", admin.recoveryCode},
                       {"password", "another password"}})
                 .status,
             422);
    // The new code works with the email as identifier, so both identifiers are accepted here.
    QCOMPARE(
        h().post(QStringLiteral("/auth/recovery-code"),
                 {{"identifier", admin.email}, {"code", next}, {"password", "another password"}})
            .status,
        200);
}

// Changing the password needs the current one, keeps the sign-in that made the change and ends
// every other sign-in.
void TestServerAccounts::changePassword()
{
    const Account admin = h().newCompany(QStringLiteral("change"));
    const Account elsewhere = h().signIn(admin.username, admin.password);
    // The wrong current password is reported on the current field with 422.
    const Reply wrong = h().post(QStringLiteral("/auth/change-password"),
                                 {{"current", "not it"}, {"next", "newpw1"}},
                                 admin.accessToken);
    QCOMPARE(wrong.status, 422);
    QVERIFY(!wrong.field(QStringLiteral("current")).isEmpty());
    const Reply tooShort = h().post(QStringLiteral("/auth/change-password"),
                                    {{"current", admin.password}, {"next", "12345"}},
                                    admin.accessToken);
    // The new password here only needs 6 characters, not the 10 required at registration and
    // reset; the test pins both rules.
    QCOMPARE(tooShort.field(QStringLiteral("next")), QStringLiteral("At least 6 characters"));
    QCOMPARE(h().post(QStringLiteral("/auth/change-password"),
                      {{"current", admin.password}, {"next", "newpw1"}},
                      admin.accessToken)
                 .status,
             204);
    // Still signed in, with the new password from now on; the other sign-in has ended.
    QCOMPARE(h().get(QStringLiteral("/auth/me"), admin.accessToken).status, 200);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), elsewhere.accessToken).status, 401);
    QCOMPARE(h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", elsewhere.refreshToken}})
                 .status,
             401);
    // The sign-in that made the change keeps a working refresh token.
    QCOMPARE(
        h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", admin.refreshToken}}).status,
        200);
    QCOMPARE(h().post(QStringLiteral("/auth/login"),
                      {{"identifier", admin.username}, {"password", "newpw1"}})
                 .status,
             200);
    // With no access token the endpoint answers 401 before it looks at the passwords.
    QCOMPARE(h().post(QStringLiteral("/auth/change-password"),
                      {{"current", admin.password}, {"next", "newpw2"}})
                 .status,
             401);
}

// An access token stops working after fifteen minutes, while the refresh token from the same
// sign-in still gets a new one.
void TestServerAccounts::accessTokenExpiresAfterFifteenMinutes()
{
    const Account admin = h().newCompany(QStringLiteral("expiry"));
    h().clock().advanceMs(15 * 60 * 1000 + 1);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), admin.accessToken).status, 401);
    const Reply refreshed
        = h().post(QStringLiteral("/auth/refresh"), {{"refreshToken", admin.refreshToken}});
    QCOMPARE(refreshed.status, 200);
    QCOMPARE(h().get(QStringLiteral("/auth/me"), refreshed.object().value("accessToken").toString())
                 .status,
             200);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
TAMRIK_SERVER_TEST_MAIN(TestServerAccounts)
#include "tst_server_accounts.moc"
