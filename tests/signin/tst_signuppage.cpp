/*
 * Tests the two-step sign-up page. The company step takes the company name and the person's name.
 * The email step takes an address, a password and a confirmation of each, and then leads to a
 * check-your-email view. Field rules are applied only once a step is sent, and after that on every
 * change; a failing field gets the message and the focus, and nothing is sent. A scripted server
 * answers /auth/register and related calls, and the tests read the sent bodies, the messages under
 * fields through FormField, and which widgets show.
 */
#include "signin/signuppage.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>

#include "core/ui/formfield.h"
#include "signin/passwordchecklist.h"
#include "signin/recoverycodepanel.h"
#include "tests/signin/signinclient.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

// A register answer carrying a recovery code and the address; the view must show the code exactly
// as given.
const QByteArray kCreated = R"({"recoveryCode":"K7QX-2MPD-9RTA-W4HE","email":"ama@example.com"})";

// The message under the form field whose control has this name.
QString messageUnder(const SignInClient &client, const QString &control)
{
    // Finds the FormField whose control has the given object name; an unknown name returns a
    // marker text, so a compare fails plainly instead of matching an empty message.
    for (const FormField *field : client.router.page()->findChildren<FormField *>()) {
        if (field->control()->objectName() == control)
            return field->message();
    }
    return QStringLiteral("<no field %1>").arg(control);
}

// The names are padded with spaces on purpose, so tests can check that they are trimmed when shown
// and sent; the step must pass and show the email step.
void fillCompanyStep(SignInClient &client)
{
    client.type(QStringLiteral("companyName"), QStringLiteral("  Asante Gold  "));
    client.type(QStringLiteral("fullName"), QStringLiteral(" Ama Mensah "));
    client.press(QStringLiteral("continueWithEmail"));
    QVERIFY(client.shows(QStringLiteral("emailStep")));
}

// Fills the four email-step fields without sending, so callers choose when to press.
void fillEmailStep(SignInClient &client,
                   const QString &email,
                   const QString &confirmEmail,
                   const QString &password,
                   const QString &confirmPassword)
{
    client.type(QStringLiteral("email"), email);
    client.type(QStringLiteral("confirmEmail"), confirmEmail);
    client.type(QStringLiteral("password"), password);
    client.type(QStringLiteral("confirmPassword"), confirmPassword);
}

// Both steps filled in correctly, and "Create company" pressed.
void submitBothSteps(SignInClient &client)
{
    // The same address twice and the same password twice, so the outcome depends only on the
    // server's answer.
    fillCompanyStep(client);
    fillEmailStep(client,
                  QStringLiteral("ama@example.com"),
                  QStringLiteral("ama@example.com"),
                  QStringLiteral("gold-bars-7"),
                  QStringLiteral("gold-bars-7"));
    client.press(QStringLiteral("createCompany"));
}

} // namespace

class TestSignUpPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void companyStepRules_data();
    void companyStepRules();
    void emailStepRules_data();
    void emailStepRules();
    void rulesFollowEveryChangeAfterFirstSend();
    void changeKeepsTheNames();
    void checklistFollowsThePassword();
    void pasteBlockedInConfirmEmail();
    void googleNeedsCompanyName();
    void createdShowsCheckYourEmail();
    void createdWithoutCodeShowsNoPanel();
    void refusalShowsServerMessages();
    void signedInUserIsSentOn();
};

void TestSignUpPage::companyStepRules_data()
{
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // One letter is too short for a company name, and so is a name that is all spaces once
    // trimmed.
    QTest::addRow("one-letter company") << "A"
                                        << "Ama Mensah"
                                        << "companyName"
                                        << "Enter the company name";
    QTest::addRow("company of spaces") << "   "
                                       << "Ama Mensah"
                                       << "companyName"
                                       << "Enter the company name";
    // A one-letter full name inside spaces fails the same way after trimming.
    QTest::addRow("name too short") << "Asante Gold"
                                    << " A "
                                    << "fullName"
                                    << "Enter your name";
    // 121 characters, one over the limit of 120.
    QTest::addRow("company too long") << QString(121, u'g') << "Ama Mensah"
                                      << "companyName"
                                      << "Use at most 120 characters";
    // Spaces around otherwise valid names are allowed; an empty field and message mean the step
    // passes.
    QTest::addRow("both fine") << " Asante Gold "
                               << "Ama Mensah" << QString() << QString();
}

void TestSignUpPage::companyStepRules()
{
    QFETCH(QString, companyName);
    QFETCH(QString, fullName);
    QFETCH(QString, field);
    QFETCH(QString, message);
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    // Before anything is typed, the subtitle and the hint under the company name show.
    QCOMPARE(client.subtitle(), QStringLiteral("Set up your company"));
    QCOMPARE(messageUnder(client, QStringLiteral("companyName")),
             QStringLiteral("As it should appear on your receipts"));
    client.type(QStringLiteral("companyName"), companyName);
    client.type(QStringLiteral("fullName"), fullName);
    client.press(QStringLiteral("continueWithEmail"));

    // Passing rows move to the email step, where the summaries show the trimmed names and focus
    // goes to the email field; focus is awaited because it may move after the step switches.
    if (field.isEmpty()) {
        QVERIFY(client.shows(QStringLiteral("emailStep")));
        QVERIFY(!client.shows(QStringLiteral("companyStep")));
        QCOMPARE(client.find<QLabel>(QStringLiteral("companySummary"))->text(),
                 QStringLiteral("Asante Gold"));
        QCOMPARE(client.find<QLabel>(QStringLiteral("nameSummary"))->text(),
                 QStringLiteral("Ama Mensah"));
        QTRY_COMPARE(QApplication::focusWidget(), client.find<QWidget>(QStringLiteral("email")));
        return;
    }
    // Failing rows stay on the company step, with the message under the failing field, which also
    // takes the focus.
    QVERIFY(client.shows(QStringLiteral("companyStep")));
    QCOMPARE(messageUnder(client, field), message);
    QCOMPARE(QApplication::focusWidget(), client.find<QWidget>(field));
}

void TestSignUpPage::emailStepRules_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("confirmEmail");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmPassword");
    // The field in error, or none when the form is sent.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    const QString address = QStringLiteral("ama@example.com");
    const QString password = QStringLiteral("gold-bars-7");
    // An address with no dot after the at sign is refused, and so is a double dot in the local
    // part.
    QTest::addRow("no top-level domain") << "ama@example"
                                         << "ama@example" << password << password << "email"
                                         << "Enter a valid email address";
    // An apostrophe right before the at sign is refused, though the last row shows that one
    // earlier in the local part is accepted.
    QTest::addRow("apostrophe before the at sign")
        << "ama'@example.com"
        << "ama'@example.com" << password << password << "email"
        << "Enter a valid email address";
    QTest::addRow("double dot") << "ama..k@example.com"
                                << "ama..k@example.com" << password << password << "email"
                                << "Enter a valid email address";
    QTest::addRow("confirm empty") << address << "" << password << password << "confirmEmail"
                                   << "Type the address again";
    QTest::addRow("addresses differ")
        << address << "ama@example.org" << password << password << "confirmEmail"
        << "The two addresses do not match";
    // The password in this row has 9 characters, one short of the 10 required.
    QTest::addRow("password of 9") << address << address << "gold-bar9"
                                   << "gold-bar9"
                                   << "password"
                                   << "Use at least 10 characters";
    QTest::addRow("confirm password empty") << address << address << password << ""
                                            << "confirmPassword"
                                            << "Type the password again";
    QTest::addRow("passwords differ") << address << address << password << "gold-bars-8"
                                      << "confirmPassword"
                                      << "The two passwords do not match";
    // The confirmation matches even though it differs in case and has spaces around it, so the
    // comparison ignores both.
    QTest::addRow("confirm differs in case and spaces")
        << address << "  AMA@Example.COM " << password << password << QString() << QString();
    // A password with a leading space is still sent; the checklist flags the space but does not
    // block sending.
    QTest::addRow("password with a leading space") << "o'neil+gold@mail.example.com.gh"
                                                   << "o'neil+gold@mail.example.com.gh"
                                                   << " goldbars1"
                                                   << " goldbars1" << QString() << QString();
}

void TestSignUpPage::emailStepRules()
{
    QFETCH(QString, email);
    QFETCH(QString, confirmEmail);
    QFETCH(QString, password);
    QFETCH(QString, confirmPassword);
    QFETCH(QString, field);
    QFETCH(QString, message);
    SignInClient client;
    client.server.on("POST", "/auth/register", CannedAnswer(201, kCreated));
    client.start(QStringLiteral("/signup"));
    fillCompanyStep(client);
    fillEmailStep(client, email, confirmEmail, password, confirmPassword);
    client.press(QStringLiteral("createCompany"));

    // In failing rows the named field shows the message and holds the focus, and no register
    // request is made.
    if (!field.isEmpty()) {
        QCOMPARE(messageUnder(client, field), message);
        QCOMPARE(QApplication::focusWidget(), client.find<QWidget>(field));
        QCOMPARE(client.server.count("POST", "/auth/register"), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("checkEmailView")), kWait);
    // The body holds the trimmed names, the address from the email field as typed, and the
    // password unchanged, leading space included.
    const QJsonObject sent = client.lastBody("/auth/register");
    QCOMPARE(sent.value("companyName").toString(), QStringLiteral("Asante Gold"));
    QCOMPARE(sent.value("fullName").toString(), QStringLiteral("Ama Mensah"));
    QCOMPARE(sent.value("email").toString(), email);
    QCOMPARE(sent.value("password").toString(), password);
}

void TestSignUpPage::rulesFollowEveryChangeAfterFirstSend()
{
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    fillCompanyStep(client);
    client.type(QStringLiteral("email"), QStringLiteral("ama@"));
    // Before the first send nothing is judged.
    QCOMPARE(messageUnder(client, QStringLiteral("email")), QString());
    client.press(QStringLiteral("createCompany"));
    // Pressing judges the fields: the address is incomplete and the password is empty.
    QCOMPARE(messageUnder(client, QStringLiteral("email")),
             QStringLiteral("Enter a valid email address"));
    QCOMPARE(messageUnder(client, QStringLiteral("password")),
             QStringLiteral("Use at least 10 characters"));

    // Typing completes the address, which clears its message at once; the empty confirmation now
    // shows its own message.
    QTest::keyClicks(client.find<QLineEdit>(QStringLiteral("email")),
                     QStringLiteral("example.com"));
    QCOMPARE(messageUnder(client, QStringLiteral("email")), QString());
    QCOMPARE(messageUnder(client, QStringLiteral("confirmEmail")),
             QStringLiteral("Type the address again"));
    // None of this sends anything, since the form never passed.
    QCOMPARE(client.server.count("POST", "/auth/register"), 0);
}

void TestSignUpPage::changeKeepsTheNames()
{
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    fillCompanyStep(client);
    client.type(QStringLiteral("email"), QStringLiteral("ama@example.com"));
    // Going back to the company step keeps the names as typed, spaces included.
    client.press(QStringLiteral("changeNames"));
    QVERIFY(client.shows(QStringLiteral("companyStep")));
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("companyName"))->text(),
             QStringLiteral("  Asante Gold  "));
    client.type(QStringLiteral("companyName"), QStringLiteral("Kumasi Gold"));
    // Continuing again updates the summary and keeps the email typed before.
    client.press(QStringLiteral("continueWithEmail"));
    QCOMPARE(client.find<QLabel>(QStringLiteral("companySummary"))->text(),
             QStringLiteral("Kumasi Gold"));
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("email"))->text(),
             QStringLiteral("ama@example.com"));
}

void TestSignUpPage::checklistFollowsThePassword()
{
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    fillCompanyStep(client);
    auto *checklist = client.find<PasswordChecklist>(QStringLiteral("passwordChecklist"));
    QVERIFY(checklist->isVisible());
    using Items = QList<std::pair<QString, bool>>;
    const QString length = QStringLiteral("At least 10 characters");
    const QString spaces = QStringLiteral("No spaces at the start or end");
    // With an empty password the length item is unmet and the spaces item is met.
    QCOMPARE(checklist->items(), (Items{{length, false}, {spaces, true}}));
    // A space followed by nine characters makes 10, so length is met but the leading space fails
    // the second item.
    client.type(QStringLiteral("password"), QStringLiteral(" goldbars1"));
    QCOMPARE(checklist->items(), (Items{{length, true}, {spaces, false}}));
    // Home then Delete removes the space, which leaves 9 characters: length fails again and the
    // spaces item passes.
    QTest::keyClick(client.find<QLineEdit>(QStringLiteral("password")), Qt::Key_Home);
    QTest::keyClick(client.find<QLineEdit>(QStringLiteral("password")), Qt::Key_Delete);
    QCOMPARE(checklist->items(), (Items{{length, false}, {spaces, true}}));
}

void TestSignUpPage::pasteBlockedInConfirmEmail()
{
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    fillCompanyStep(client);
    QApplication::clipboard()->setText(QStringLiteral("ama@example.com"));
    auto *email = client.find<QLineEdit>(QStringLiteral("email"));
    auto *confirm = client.find<QLineEdit>(QStringLiteral("confirmEmail"));
    // Paste works in the email field.
    QTest::keyClick(email, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(email->text(), QStringLiteral("ama@example.com"));

    // Both Ctrl+V and Shift+Insert are blocked in the confirmation field, while typing still
    // works.
    QTest::keyClick(confirm, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(confirm, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(confirm->text(), QString());
    QTest::keyClicks(confirm, QStringLiteral("ama@"));
    QCOMPARE(confirm->text(), QStringLiteral("ama@"));
}

void TestSignUpPage::googleNeedsCompanyName()
{
    SignInClient client;
    client.start(QStringLiteral("/signup"));
    // A one-letter company name stops the Google sign-up: nothing opens, no waiting view shows,
    // and focus moves from the full name to the company name.
    client.type(QStringLiteral("companyName"), QStringLiteral("A"));
    client.find<QLineEdit>(QStringLiteral("fullName"))->setFocus();
    client.press(QStringLiteral("googleButton"));
    QVERIFY(client.opened.isEmpty());
    QVERIFY(!client.shows(QStringLiteral("googleWaiting")));
    QCOMPARE(QApplication::focusWidget(), client.find<QWidget>(QStringLiteral("companyName")));

    // Google does not need the full name; the company name is trimmed and percent-encoded in the
    // start URL, with spaces as + and & as %26, before the handoff parameter.
    client.type(QStringLiteral("companyName"), QStringLiteral(" Asante & Sons "));
    client.type(QStringLiteral("fullName"), QStringLiteral("   "));
    client.press(QStringLiteral("googleButton"));
    QCOMPARE(client.opened.size(), 1);
    QVERIFY(client.opened.first().startsWith(
        client.server.baseUrl()
        + QStringLiteral("/auth/google/start?mode=signup&companyName=Asante+%26+Sons&handoff=")));
    QVERIFY(client.shows(QStringLiteral("googleWaiting")));
    client.press(QStringLiteral("googleCancel"));
}

void TestSignUpPage::createdShowsCheckYourEmail()
{
    SignInClient client;
    // Register answers 201 with the code, and resend is scripted to fail.
    client.server.on("POST", "/auth/register", CannedAnswer(201, kCreated, 300));
    client.server.on("POST", "/auth/resend-verification", CannedAnswer(500, "{}"));
    client.start(QStringLiteral("/signup"));
    submitBothSteps(client);
    auto *create = client.find<QPushButton>(QStringLiteral("createCompany"));
    // While the register request runs, the button reads as busy and is disabled.
    QCOMPARE(create->text(), QStringLiteral("Creating…"));
    QVERIFY(!create->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("checkEmailView")), kWait);
    QVERIFY(!client.shows(QStringLiteral("emailStep")));
    // The check-your-email view shows the address, the recovery code and the spam hint, and no
    // sent-again note yet.
    QCOMPARE(client.subtitle(), QStringLiteral("One step left"));
    const QStringList texts = client.texts();
    QVERIFY(texts.contains(QStringLiteral("We sent a confirmation link to")));
    QCOMPARE(client.find<QLabel>(QStringLiteral("sentTo"))->text(),
             QStringLiteral("ama@example.com"));
    QVERIFY(texts.contains(QStringLiteral("Write this down and keep it safe")));
    QCOMPARE(client.find<QLabel>(QStringLiteral("recoveryCode"))->text(),
             QStringLiteral("K7QX-2MPD-9RTA-W4HE"));
    QVERIFY(texts.contains(
        QStringLiteral("Nothing yet? Check the spam folder before asking for another.")));
    QVERIFY(!client.shows(QStringLiteral("sentAgain")));

    // The resend fails on the server; the screen says it was sent all the same.
    client.press(QStringLiteral("sendAgain"));
    // The note replaces the button at once, before the request is even counted.
    QVERIFY(client.shows(QStringLiteral("sentAgain")));
    QVERIFY(!client.shows(QStringLiteral("sendAgain")));
    QTRY_COMPARE_WITH_TIMEOUT(client.server.count("POST", "/auth/resend-verification"), 1, kWait);
    QCOMPARE(client.lastBody("/auth/resend-verification").value("email").toString(),
             QStringLiteral("ama@example.com"));
    // The failed resend raises no notice.
    QVERIFY(client.noticeTexts().isEmpty());

    auto *copy = client.find<QPushButton>(QStringLiteral("copyCode"));
    // The clipboard is cleared first, so the compare proves that the copy button wrote the code.
    QApplication::clipboard()->clear();
    client.press(QStringLiteral("copyCode"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("K7QX-2MPD-9RTA-W4HE"));
    // The button reads Copied, then goes back to Copy by itself.
    QCOMPARE(copy->text(), QStringLiteral("Copied"));
    QTRY_COMPARE_WITH_TIMEOUT(copy->text(), QStringLiteral("Copy"), kWait);

    // "Print it" prints the card as it stands, code included.
    QPrinter printer;
    // Printing goes to a PDF file in the client's directory, so the output can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(client.dir.filePath(QStringLiteral("code.pdf")));
    auto *card = client.find<QWidget>(QStringLiteral("signInCard"));
    QVERIFY(RecoveryCodePanel::printView(card, printer));
    QFile printed(printer.outputFileName());
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // The file must start with the PDF header.
    QVERIFY(printed.read(5) == "%PDF-");
    // A blank page is a few hundred bytes; the drawn card is far more.
    QCOMPARE_GT(printed.size(), 20'000);

    // The view's button returns to /login.
    client.press(QStringLiteral("backToSignIn"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
}

void TestSignUpPage::createdWithoutCodeShowsNoPanel()
{
    SignInClient client;
    // A register answer without a recovery code shows no recovery panel at all.
    client.server.on("POST", "/auth/register", CannedAnswer(201, "{}"));
    client.start(QStringLiteral("/signup"));
    submitBothSteps(client);
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("checkEmailView")), kWait);
    QVERIFY(client.find<QWidget>(QStringLiteral("recoveryCodePanel")) == nullptr);
}

void TestSignUpPage::refusalShowsServerMessages()
{
    SignInClient client;
    // A 409 answer with a general message and a separate message for the email field.
    client.server.on(
        "POST",
        "/auth/register",
        CannedAnswer(
            409,
            R"({"code":"conflict","message":"An account already uses this email address.",)"
            R"("fields":{"email":"An account already uses this email address. Sign in instead."}})"));
    client.start(QStringLiteral("/signup"));
    submitBothSteps(client);

    auto *error = client.find<QLabel>(QStringLiteral("signUpError"));
    QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), kWait);
    // The general message shows above the form, and the field message shows under the email field.
    QCOMPARE(error->text(), QStringLiteral("An account already uses this email address."));
    QCOMPARE(messageUnder(client, QStringLiteral("email")),
             QStringLiteral("An account already uses this email address. Sign in instead."));
    // The form stays on the email step with the password kept and the button restored.
    QVERIFY(client.shows(QStringLiteral("emailStep")));
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("password"))->text(),
             QStringLiteral("gold-bars-7"));
    auto *create = client.find<QPushButton>(QStringLiteral("createCompany"));
    QCOMPARE(create->text(), QStringLiteral("Create company"));
    QVERIFY(create->isEnabled());
}

void TestSignUpPage::signedInUserIsSentOn()
{
    SignInClient client;
    client.server.on(
        "POST",
        "/auth/login",
        CannedAnswer(200,
                     R"({"accessToken":"a1","refreshToken":"r1",)"
                     R"("user":{"id":"u1","role":"admin","fullName":"Ama","username":"ama"}})"));
    client.start(QStringLiteral("/login"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    client.type(QStringLiteral("password"), QStringLiteral("gold-bars-7"));
    client.press(QStringLiteral("signIn"));
    QTRY_COMPARE_WITH_TIMEOUT(client.router.location().path(), QStringLiteral("/overview"), kWait);

    // A signed-in user who visits /signup is sent back to /overview, and no company step is
    // present.
    client.router.navigate(QStringLiteral("/signup"));
    QTRY_COMPARE_WITH_TIMEOUT(client.router.location().path(), QStringLiteral("/overview"), kWait);
    QVERIFY(client.find<QWidget>(QStringLiteral("companyStep")) == nullptr);
}

QTEST_MAIN(TestSignUpPage)
#include "tst_signuppage.moc"
