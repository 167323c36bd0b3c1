/*
 * Routes every tested URL scheme to an Opener through QDesktopServices handlers, then checks that
 * openInBrowser passes web, mail and phone addresses on exactly as given and refuses the rest. The
 * handlers are set once for the test case and removed at its end, while init clears the list of
 * opened addresses before each row.
 */
#include "host/browser.h"
#include "host/hostcommanderror.h"

#include <QDesktopServices>
#include <QTest>

using namespace tamrik;

// Stands in for the user's browser, mail and phone programs.
class Opener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void open_data();
    void open();

private:
    Opener m_opener;
};

namespace {
// Refused schemes get a handler too, so a refused address that got through would be recorded here
// instead of reaching a real program. The single c covers the drive letter of the Windows path
// row.
const QStringList kSchemes
    = {"http", "https", "mailto", "tel", "file", "ftp", "javascript", "data", "smb", "c"};
}

void TestBrowser::initTestCase()
{
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &m_opener, "open");
}

void TestBrowser::cleanupTestCase()
{
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestBrowser::init()
{
    m_opener.opened.clear();
}

void TestBrowser::open_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("https") << "https://wa.me/233201234567?text=Receipt%20R-00012" << true;
    QTest::addRow("http") << "http://127.0.0.1:8787/auth/google" << true;
    QTest::addRow("upper-case scheme") << "HTTPS://example.com/" << true;
    QTest::addRow("mailto") << "mailto:owner@example.com?subject=Receipt" << true;
    QTest::addRow("tel") << "tel:+233201234567" << true;
    QTest::addRow("local file") << "file:///etc/passwd" << false;
    QTest::addRow("windows path") << "C:\\Windows\\System32\\cmd.exe" << false;
    QTest::addRow("script") << "javascript:alert(1)" << false;
    QTest::addRow("data") << "data:text/html,<b>hi</b>" << false;
    QTest::addRow("ftp") << "ftp://example.com/file" << false;
    QTest::addRow("network share") << "smb://server/share" << false;
    QTest::addRow("no scheme") << "example.com" << false;
    // A web address with an empty host and a mailto with no address are refused even though their
    // schemes are allowed.
    QTest::addRow("web address without host") << "https:///path" << false;
    QTest::addRow("empty mailto") << "mailto:" << false;
    QTest::addRow("empty") << "" << false;
}

void TestBrowser::open()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);

    QFuture<void> result = openInBrowser(address);
    // The future is already finished on return in both outcomes, so the test needs no event loop.
    QVERIFY(result.isFinished());
    if (accepted) {
        result.waitForFinished();
        QCOMPARE(m_opener.opened, QList<QUrl>({QUrl(address)}));
        return;
    }
    QVERIFY(m_opener.opened.isEmpty());
    // A refusal comes back as a HostCommandError from the future, and nothing has been opened.
    QVERIFY_THROWS_EXCEPTION(HostCommandError, result.waitForFinished());
}

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
