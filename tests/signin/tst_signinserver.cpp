/*
 * Tests the server line on the sign-in screen and the dialog that changes it. A new address is
 * kept only after a check succeeds there. Then the transport, the server line and a notice all
 * move to it, and sign-in goes there. A refused address leaves the dialog open with an error and
 * the old server in use. The tests also cover the dialog's accessible names and the label that
 * shortens a long address in the middle.
 */
#include "core/api/serveraddress.h"
#include "core/ui/formfield.h"
#include "signin/elidedlabel.h"
#include "signin/serveraddressdialog.h"

#include "tests/signin/signinclient.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/liveserver.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Text of the server line, or empty when the label is absent or hidden, so a hidden line never
// equals the expected text.
QString serverLine(const SignInClient &client)
{
    auto *line = client.find<QLabel>(QStringLiteral("serverInUse"));
    return line && line->isVisible() ? line->text() : QString();
}

} // namespace

// The sign-in screen names the company server it talks to and lets the user choose another,
// which is kept only once a TAMRIK server answers there.
class TestSignInServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answeringServerIsKeptAndSignedInTo();
    void refusedAddressKeepsTheOldOne_data();
    void refusedAddressKeepsTheOldOne();
    void controlsAreNamedAsTheyRead();
    void longAddressLeavesOutItsMiddle();

private:
    static ServerAddressDialog *openDialog(SignInClient &client);
};

// Presses the change-server control and returns the dialog only when it is open, so callers need
// just a null check.
ServerAddressDialog *TestSignInServer::openDialog(SignInClient &client)
{
    client.press(QStringLiteral("changeServer"));
    auto *dialog = client.view.findChild<ServerAddressDialog *>();
    return dialog && dialog->isOpen() ? dialog : nullptr;
}

void TestSignInServer::answeringServerIsKeptAndSignedInTo()
{
    // A live server with a company on it, unlike the scripted client.server the client starts
    // with.
    LiveCompany company;
    SignInClient client;
    client.start(QStringLiteral("/login"));
    QCOMPARE(serverLine(client), QStringLiteral("Server: ") + client.server.baseUrl());

    ServerAddressDialog *dialog = openDialog(client);
    QVERIFY(dialog != nullptr);
    auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("serverAddress"));
    QCOMPARE(address->text(), client.server.baseUrl());
    address->clear();
    QTest::keyClicks(address, company.baseUrl());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("useServer")),
                      Qt::LeftButton);

    // The dialog closes only once the typed address answers; the line, the transport and a single
    // notice then all name it.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isOpen(), kWait);
    QCOMPARE(serverLine(client), QStringLiteral("Server: ") + company.baseUrl());
    QCOMPARE(client.transport.baseUrl(), company.baseUrl());
    QCOMPARE(client.noticeTexts(),
             QStringList{QStringLiteral("TAMRIK now talks to ") + company.baseUrl() + "."});

    // Signing in now goes to the chosen server, which knows the company.
    client.type(QStringLiteral("identifier"), company.admin().identifier);
    client.type(QStringLiteral("password"), company.admin().password);
    client.press(QStringLiteral("signIn"));
    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/overview"), kWait);
    // Zero logins on the scripted server show that the sign-in did not go to the old address.
    QCOMPARE(client.server.count("POST", "/auth/login"), 0);
}

void TestSignInServer::refusedAddressKeepsTheOldOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The first row expects no answer at all; the other two are refused as addresses, one for
    // plain http elsewhere and one for text that is no address.
    QTest::addRow("nothing answers")
        << "http://127.0.0.1:1" << QString::fromUtf16(ServerAddress::kNoAnswer);
    QTest::addRow("plain http elsewhere")
        << "http://gold.example.com" << QString::fromUtf16(ServerAddress::kRefusedAddress);
    QTest::addRow("not an address")
        << "gold server" << QString::fromUtf16(ServerAddress::kRefusedAddress);
}

void TestSignInServer::refusedAddressKeepsTheOldOne()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    SignInClient client;
    client.start(QStringLiteral("/login"));
    ServerAddressDialog *dialog = openDialog(client);
    QVERIFY(dialog != nullptr);
    auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("serverAddress"));
    address->clear();
    QTest::keyClicks(address, typed);
    // Return submits the dialog just as the use-server button does.
    QTest::keyClick(address, Qt::Key_Return);

    auto *field = dialog->findChild<FormField *>();
    // The error arrives when the check ends, so it is awaited; the dialog stays open and its
    // button reads as before.
    QTRY_COMPARE_WITH_TIMEOUT(field->error(), message, kWait);
    QVERIFY(dialog->isOpen());
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("useServer"))->text(),
             QStringLiteral("Use this server"));
    // The transport and the server line still point at the old server.
    QCOMPARE(client.transport.baseUrl(), client.server.baseUrl());
    QCOMPARE(serverLine(client), QStringLiteral("Server: ") + client.server.baseUrl());

    // The built-in address is a click away.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("useBuiltInServer")),
                      Qt::LeftButton);
    // Here the built-in address is the scripted server's, and choosing it clears the error.
    QCOMPARE(address->text(), client.server.baseUrl());
    QCOMPARE(field->error(), QString());
}

void TestSignInServer::controlsAreNamedAsTheyRead()
{
    SignInClient client;
    client.start(QStringLiteral("/login"));
    QVERIFY(openDialog(client) != nullptr);
    // checkNames walks the view and lists wrongly named controls along with every name it found;
    // the dialog must be open so its controls are included.
    const NameCheck check = checkNames(&client.view);
    QVERIFY2(check.wrong.isEmpty(), qPrintable(check.wrong.join(u'\n')));
    for (const char *name :
         {"Change server", "Server address", "Use the built-in address", "Use this server"})
        QVERIFY2(check.names.contains(QString::fromLatin1(name)), name);
}

void TestSignInServer::longAddressLeavesOutItsMiddle()
{
    const QString address = QStringLiteral(
        "Server: https://gold-buyers-association-of-the-western-region.example.com.gh");
    ElidedLabel label;
    label.setFullText(address);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // At its size hint the label fits the whole text and needs no tooltip.
    label.resize(label.sizeHint());
    QTRY_COMPARE(label.text(), address);
    QCOMPARE(label.toolTip(), QString());

    // At half that width the middle is cut: the prefix and the ending stay, an ellipsis marks the
    // gap, and the tooltip carries the full text.
    label.resize(label.sizeHint().width() / 2, label.height());
    QTRY_VERIFY(label.text().contains(QStringLiteral("…")));
    QVERIFY(label.text().startsWith(QStringLiteral("Server: ")));
    QVERIFY(label.text().endsWith(QStringLiteral(".gh")));
    QCOMPARE(label.toolTip(), address);
    // The minimum size hint stays below the current width, so a layout may shrink the label
    // further.
    QVERIFY(label.minimumSizeHint().width() < label.width());
}

QTEST_MAIN(TestSignInServer)
#include "tst_signinserver.moc"
