/*
 * Tests the pure validation and request-building functions behind the sign-in, sign-up, password
 * reset and password change forms. Data rows feed drafts to validate and compare the FieldErrors
 * that come back; sign-up rows are edits applied to one valid draft, so each row shows the effect
 * of a single change. Request tests serialize the built JSON compactly and compare it as text,
 * which also pins down which fields are trimmed and which are sent as typed.
 */
#include "core/auth/changepasswordform.h"
#include "core/auth/passwordresetform.h"
#include "core/auth/signinform.h"
#include "core/auth/signupform.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace tamrik;

namespace {

// Every signUp_data row starts from this draft, so a row whose edit changes nothing expects no
// errors.
SignUpDraft validSignUp()
{
    return SignUpDraft{QStringLiteral("Golden Star Ltd"),
                       QStringLiteral("Ama Mensah"),
                       QStringLiteral("ama@goldenstar.com.gh"),
                       QStringLiteral("ama@goldenstar.com.gh"),
                       QStringLiteral("correct horse 1"),
                       QStringLiteral("correct horse 1")};
}

using SignUpEdit = std::function<void(SignUpDraft &)>;

// QJsonDocument writes object keys in sorted order, which is why the expected strings list keys
// alphabetically.
QString body(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// Registers the std::function type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(SignUpEdit)

class TestAuthForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signIn_data();
    void signIn();
    void signInSendsTrimmedIdentifier();
    void email_data();
    void email();
    void signUp_data();
    void signUp();
    void companyStepChecksNamesOnly();
    void googleChecksCompanyNameOnly();
    void passwordChecklist_data();
    void passwordChecklist();
    void registerSendsTrimmedNames();
    void emailCodeReset();
    void recoveryCodeReset();
    void changePassword_data();
    void changePassword();
};

void TestAuthForms::signIn_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<FieldErrors>("errors");

    QTest::addRow("both given") << "ama"
                                << "secret" << FieldErrors{};
    // The identifier is trimmed before its empty check, so one made only of spaces is missing.
    QTest::addRow("identifier of spaces")
        << "   "
        << "secret" << FieldErrors{{"identifier", "Enter your email or sign-in name"}};
    QTest::addRow("password missing") << "ama"
                                      << "" << FieldErrors{{"password", "Enter your password"}};
    // The password is not trimmed, so two spaces count as a given password.
    QTest::addRow("password of spaces is a password") << "ama"
                                                      << "  " << FieldErrors{};
    // Both errors are reported together, not just the first one found.
    QTest::addRow("both missing") << ""
                                  << ""
                                  << FieldErrors{{"identifier", "Enter your email or sign-in name"},
                                                 {"password", "Enter your password"}};
}

void TestAuthForms::signIn()
{
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(FieldErrors, errors);
    QCOMPARE(validate(SignInDraft{identifier, password}), errors);
}

void TestAuthForms::signInSendsTrimmedIdentifier()
{
    // The identifier is trimmed, while the password keeps its surrounding spaces.
    QCOMPARE(body(signInRequest(SignInDraft{QStringLiteral("  ama@x.io "), QStringLiteral(" pw ")})
                      .toJson()),
             QStringLiteral(R"({"identifier":"ama@x.io","password":" pw "})"));
}

void TestAuthForms::email_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");

    QTest::addRow("plain") << "ama@example.com" << true;
    QTest::addRow("dotted words") << "ama.k.mensah@mail.example.com.gh" << true;
    // The local part accepts an apostrophe, underscore, plus and hyphen.
    QTest::addRow("signs") << "o'neil_b+gold-1@x.io" << true;
    // A domain label may end with a hyphen but not start with one, as a later row shows.
    QTest::addRow("label ending in hyphen") << "a@x-.io" << true;
    QTest::addRow("digit label") << "a@1x.io" << true;
    // An apostrophe is allowed only when it is not right before the at sign.
    QTest::addRow("apostrophe last before at") << "ama'@x.io" << false;
    QTest::addRow("double dot") << "a..b@x.io" << false;
    QTest::addRow("leading dot") << ".a@x.io" << false;
    QTest::addRow("dot before at") << "a.@x.io" << false;
    // The domain needs at least one dot.
    QTest::addRow("no domain dot") << "a@localhost" << false;
    // The last label must be at least two letters; a digit anywhere in it rejects the address.
    QTest::addRow("one-letter ending") << "a@x.c" << false;
    QTest::addRow("digits ending") << "a@x.c0m" << false;
    QTest::addRow("label starting with hyphen") << "a@-x.io" << false;
    QTest::addRow("trailing dot") << "a@x.io." << false;
    QTest::addRow("two ats") << "a@@x.io" << false;
    QTest::addRow("space inside") << "a b@x.io" << false;
    // The input is not trimmed before checking, so surrounding spaces or a trailing newline fail.
    QTest::addRow("surrounding space") << " a@x.io" << false;
    // Letters outside plain ASCII are refused.
    QTest::addRow("accented letter") << "ámá@x.io" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("trailing newline") << "a@x.io\n" << false;
}

void TestAuthForms::email()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(isValidEmail(email), valid);
}

void TestAuthForms::signUp_data()
{
    QTest::addColumn<SignUpEdit>("edit");
    QTest::addColumn<FieldErrors>("errors");

    // Each row is a name, an edit to the valid draft and the errors that edit should cause.
    const auto row = [](const char *name, SignUpEdit edit, FieldErrors errors) {
        QTest::addRow("%s", name) << edit << errors;
    };
    row("all good", [](SignUpDraft &) {}, {});
    // The company name is trimmed and then needs at least two characters, so " G " fails while
    // "GS" passes.
    row("company of one letter",
        [](SignUpDraft &d) { d.companyName = QStringLiteral(" G "); },
        {{"companyName", "Enter the company name"}});
    row("company of two letters", [](SignUpDraft &d) { d.companyName = QStringLiteral("GS"); }, {});
    row("company too long",
        [](SignUpDraft &d) { d.companyName = QString(121, u'g'); },
        {{"companyName", "Use at most 120 characters"}});
    // The 120-character limit applies after trimming: 124 characters including spaces trims to 120
    // and passes, while 121 real characters fail.
    row("company of 120 with spaces around",
        [](SignUpDraft &d) {
            d.companyName = QStringLiteral("  ") + QString(120, u'g') + QStringLiteral("  ");
        },
        {});
    row("name missing",
        [](SignUpDraft &d) { d.fullName.clear(); },
        {{"fullName", "Enter your name"}});
    row("name too long",
        [](SignUpDraft &d) { d.fullName = QString(121, u'a'); },
        {{"fullName", "Use at most 120 characters"}});
    // Email and confirmation are set to the same bad address, so only the email error appears.
    row("bad email",
        [](SignUpDraft &d) { d.email = d.confirmEmail = QStringLiteral("ama@"); },
        {{"email", "Enter a valid email address"}});
    row("confirmation empty",
        [](SignUpDraft &d) { d.confirmEmail.clear(); },
        {{"confirmEmail", "Type the address again"}});
    // The confirmation is compared after trimming and without regard to case.
    row("confirmation differs in case and spaces",
        [](SignUpDraft &d) { d.confirmEmail = QStringLiteral("  AMA@GoldenStar.com.gh "); },
        {});
    row("confirmation differs",
        [](SignUpDraft &d) { d.confirmEmail = QStringLiteral("ama@goldenstar.com"); },
        {{"confirmEmail", "The two addresses do not match"}});
    // Nine characters is one below the minimum of ten; a leading space counts toward the length
    // because the password is not trimmed.
    row("password of 9",
        [](SignUpDraft &d) { d.password = d.confirmPassword = QStringLiteral("123456789"); },
        {{"password", "Use at least 10 characters"}});
    row("password of 10 with a leading space",
        [](SignUpDraft &d) { d.password = d.confirmPassword = QStringLiteral(" 234567890"); },
        {});
    // 201 characters is one above the maximum of 200.
    row("password of 201",
        [](SignUpDraft &d) { d.password = d.confirmPassword = QString(201, u'p'); },
        {{"password", "Use at most 200 characters"}});
    row("password confirmation empty",
        [](SignUpDraft &d) { d.confirmPassword.clear(); },
        {{"confirmPassword", "Type the password again"}});
    // Unlike the email confirmation, the password confirmation is case-sensitive.
    row("password confirmation differs in case",
        [](SignUpDraft &d) { d.confirmPassword = d.password.toUpper(); },
        {{"confirmPassword", "The two passwords do not match"}});
    // With everything empty each field gives its own first error: confirmations report empty
    // rather than a mismatch, and the password reports too short.
    row("everything empty",
        [](SignUpDraft &d) { d = SignUpDraft{}; },
        {{"companyName", "Enter the company name"},
         {"fullName", "Enter your name"},
         {"email", "Enter a valid email address"},
         {"confirmEmail", "Type the address again"},
         {"password", "Use at least 10 characters"},
         {"confirmPassword", "Type the password again"}});
}

void TestAuthForms::signUp()
{
    QFETCH(SignUpEdit, edit);
    QFETCH(FieldErrors, errors);
    // The edit works on a fresh copy of the valid draft, so rows cannot affect one another.
    SignUpDraft draft = validSignUp();
    edit(draft);
    QCOMPARE(validate(draft), errors);
}

// The company step checks only the two names, so empty email and password fields raise nothing,
// and a one-letter name gets the same message as an empty one.
void TestAuthForms::companyStepChecksNamesOnly()
{
    SignUpDraft draft;
    draft.companyName = QStringLiteral("Golden Star");
    draft.fullName = QStringLiteral("A");
    QCOMPARE(validateCompanyStep(draft), (FieldErrors{{"fullName", "Enter your name"}}));
    draft.fullName = QStringLiteral("Ama");
    QCOMPARE(validateCompanyStep(draft), FieldErrors{});
}

void TestAuthForms::googleChecksCompanyNameOnly()
{
    // companyNameError returns an optional message; value_or with an empty string makes the
    // comparison fail cleanly if no error is given.
    QCOMPARE(companyNameError(QStringLiteral("G")).value_or(QString()),
             QStringLiteral("Enter the company name"));
    QVERIFY(!companyNameError(QStringLiteral("Golden Star")));
}

void TestAuthForms::passwordChecklist_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("longEnough");
    QTest::addColumn<bool>("noOuterSpaces");

    // An empty password has no outer spaces, so that item is ticked.
    QTest::addRow("empty") << "" << false << true;
    QTest::addRow("nine") << "123456789" << false << true;
    QTest::addRow("ten") << "1234567890" << true << true;
    QTest::addRow("ten with a leading space") << " 234567890" << true << false;
    // A tab counts as outer whitespace, not only a space.
    QTest::addRow("trailing tab") << "1234567890\t" << true << false;
    // Spaces inside the password are fine.
    QTest::addRow("inner space") << "12345 67890" << true << true;
}

void TestAuthForms::passwordChecklist()
{
    QFETCH(QString, password);
    QFETCH(bool, longEnough);
    QFETCH(bool, noOuterSpaces);
    // The checklist is expected in this order: length first, then outer spaces.
    const QList<ChecklistItem> expected{
        {QStringLiteral("At least 10 characters"), longEnough},
        {QStringLiteral("No spaces at the start or end"), noOuterSpaces}};
    QCOMPARE(tamrik::passwordChecklist(password), expected);
}

void TestAuthForms::registerSendsTrimmedNames()
{
    SignUpDraft draft = validSignUp();
    draft.companyName = QStringLiteral("  Golden Star ");
    draft.fullName = QStringLiteral(" Ama ");
    draft.password = QStringLiteral(" 234567890");
    // The names are trimmed, the password is sent as typed, and the confirmation fields are not
    // sent.
    QCOMPARE(body(registerRequest(draft).toJson()),
             QStringLiteral(R"({"companyName":"Golden Star","email":"ama@goldenstar.com.gh",)"
                            R"("fullName":"Ama","password":" 234567890"})"));
}

void TestAuthForms::emailCodeReset()
{
    // The placeholder is stored as UTF-16 and converted for comparison.
    QCOMPARE(QString::fromUtf16(kEmailCodePlaceholder), QStringLiteral("XXXX-XXXX"));
    QVERIFY(!canRequestEmailCode(QStringLiteral("   ")));
    QVERIFY(canRequestEmailCode(QStringLiteral(" ama ")));

    // A code made of spaces blocks submission; once a code is given, clearing the password blocks
    // it again.
    EmailCodeResetDraft draft{QStringLiteral(" ama "), QStringLiteral("  "), QStringLiteral("x")};
    QVERIFY(!canSubmit(draft));
    draft.code = QStringLiteral(" ab12-cd34 ");
    QVERIFY(canSubmit(draft));
    draft.password.clear();
    QVERIFY(!canSubmit(draft));

    draft.password = QStringLiteral("123456789");
    // Nine characters fails; the later "1234567890 " passes because its trailing space counts
    // toward the ten.
    QCOMPARE(validate(draft), (FieldErrors{{"code", "Use at least 10 characters"}}));
    draft.password = QStringLiteral("1234567890 ");
    QCOMPARE(validate(draft), FieldErrors{});
    // The identifier and code are trimmed and the password is sent as typed.
    QCOMPARE(body(resetPasswordRequest(draft).toJson()),
             QStringLiteral(R"({"code":"ab12-cd34","identifier":"ama","password":"1234567890 "})"));
}

void TestAuthForms::recoveryCodeReset()
{
    QCOMPARE(QString::fromUtf16(kRecoveryCodePlaceholder), QStringLiteral("XXXX-XXXX-XXXX-XXXX"));
    // A blank identifier blocks submission even though code and password are filled.
    RecoveryCodeResetDraft draft{
        QStringLiteral("  "), QStringLiteral("AAAA-BBBB-CCCC-DDDD"), QStringLiteral("1234567890")};
    QVERIFY(!canSubmit(draft));
    draft.identifier = QStringLiteral("ama");
    QVERIFY(canSubmit(draft));

    draft.password = QStringLiteral("short");
    QCOMPARE(validate(draft), (FieldErrors{{"code", "Use at least 10 characters"}}));
    draft.password = QStringLiteral("long enough");
    QCOMPARE(body(recoveryCodeRequest(draft).toJson()),
             QStringLiteral(R"({"code":"AAAA-BBBB-CCCC-DDDD","identifier":"ama",)"
                            R"("password":"long enough"})"));
}

void TestAuthForms::changePassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<FieldErrors>("errors");

    QTest::addRow("good") << "old"
                          << "123456" << FieldErrors{};
    QTest::addRow("current missing")
        << ""
        << "123456" << FieldErrors{{"current", "Enter your current password"}};
    // A new password here needs only six characters, fewer than the ten that sign-up and reset
    // require.
    QTest::addRow("new of five") << "old"
                                 << "12345" << FieldErrors{{"next", "At least 6 characters"}};
}

void TestAuthForms::changePassword()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(FieldErrors, errors);
    QCOMPARE(validate(ChangePasswordDraft{current, next}), errors);
}

QTEST_GUILESS_MAIN(TestAuthForms)
#include "tst_authforms.moc"
