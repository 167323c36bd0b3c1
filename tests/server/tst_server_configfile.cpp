/*
 * Tests the config file reader. configFileArguments turns the text of a file into command-line
 * arguments, or into an error string naming the bad line. withConfigFile finds --config in a real
 * argument list, reads that file and puts its arguments into the list. A line of the form name =
 * value becomes --name value, and a bare name becomes the switch --name. Comments, blank lines and
 * surrounding spaces give nothing, and the two disk-reading tests write their file into a
 * temporary directory.
 */
#include "server/configfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::server;

namespace {

// Lets one QCOMPARE check both outcomes. An error is logged as a warning and becomes the list
// {"refused"}, which no expected list equals, so an unexpected error fails the comparison with its
// text still in the log.
QStringList argumentsOf(const std::variant<QStringList, QString> &result)
{
    if (const auto *error = std::get_if<QString>(&result)) {
        qWarning("%s", qPrintable(*error));
        return {QStringLiteral("refused")};
    }
    return std::get<QStringList>(result);
}

} // namespace

class TestServerConfigFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void notAnOption_data();
    void notAnOption();
    void commandLineComesAfterTheFile_data();
    void commandLineComesAfterTheFile();
    void unreadableFileIsRefused();

private:
    QString writeFile(const QByteArray &text);

    // QTemporaryDir creates its directory when constructed and removes it with the object. Every
    // writeFile call overwrites the same file name inside it.
    QTemporaryDir m_dir;
};

QString TestServerConfigFile::writeFile(const QByteArray &text)
{
    QFile file(m_dir.filePath(QStringLiteral("tamrik-server.conf")));
    // Returns an empty path if the file cannot be opened; the caller uses the result without
    // checking.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return file.fileName();
}

void TestServerConfigFile::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("option and switch") << "listen = 127.0.0.1:8787\ndemo\n"
                                       << QStringList{"--listen", "127.0.0.1:8787", "--demo"};
    // Only data-dir comes through. Both # lines, including one holding a listen option, and the
    // whitespace-only line give nothing, and the padding round data-dir is trimmed.
    QTest::addRow("comments and blank lines")
        << "# the books\n\n   \n  data-dir=/var/lib/tamrik-server  \n# listen = 0.0.0.0:80\n"
        << QStringList{"--data-dir", "/var/lib/tamrik-server"};
    // The name ends at the first =, so the = inside the database URL and the spaces and angle
    // brackets in the sender stay inside the value.
    QTest::addRow("value with spaces and signs")
        << "mail-from = TAMRIK <no-reply@example.com>\n"
           "database = postgresql://tamrik@127.0.0.1/tamrik?sslmode=require\n"
        << QStringList{"--mail-from",
                       "TAMRIK <no-reply@example.com>",
                       "--database",
                       "postgresql://tamrik@127.0.0.1/tamrik?sslmode=require"};
    // A trailing \r from a Windows line end is removed, not kept in the value.
    QTest::addRow("windows line ends") << "listen = 127.0.0.1:1\r\n"
                                       << QStringList{"--listen", "127.0.0.1:1"};
    // An option with nothing after = still yields an empty value argument, so it is not taken for
    // a switch.
    QTest::addRow("empty value") << "public-url =\n" << QStringList{"--public-url", ""};
    QTest::addRow("nothing") << "" << QStringList{};
}

void TestServerConfigFile::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(argumentsOf(configFileArguments(text)), arguments);
}

void TestServerConfigFile::notAnOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addRow("colon") << "listen: 127.0.0.1:8787"
                           << "Line 1";
    QTest::addRow("dashes kept") << "# options\n--demo"
                                 << "Line 2";
    QTest::addRow("capital letters") << "\nListen = 127.0.0.1:8787"
                                     << "Line 2";
    // config itself is refused inside a file, so one file cannot pull in another.
    QTest::addRow("a file naming another") << "config = /etc/other.conf"
                                           << "Line 1";
}

void TestServerConfigFile::notAnOption()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    const std::variant<QStringList, QString> result = configFileArguments(text);
    QVERIFY(std::holds_alternative<QString>(result));
    // Only the opening "Line N of" is fixed; the rest of the message is printed if the check
    // fails.
    QVERIFY2(std::get<QString>(result).startsWith(line + QStringLiteral(" of")),
             qPrintable(std::get<QString>(result)));
}

// The parser takes the last value of an option, so what the command line says wins.
void TestServerConfigFile::commandLineComesAfterTheFile_data()
{
    QTest::addColumn<QString>("form");
    QTest::addRow("separate value") << "separate";
    QTest::addRow("joined value") << "joined";
}

void TestServerConfigFile::commandLineComesAfterTheFile()
{
    QFETCH(QString, form);
    const QString path = writeFile("listen = 127.0.0.1:8787\ndata-dir = /var/lib/tamrik-server\n");
    // Both forms, --config path and --config=path, must be found and taken out of the given
    // arguments.
    const QStringList config = form == QStringLiteral("joined")
                                   ? QStringList{QStringLiteral("--config=") + path}
                                   : QStringList{QStringLiteral("--config"), path};
    const QStringList given = QStringList{"tamrik-server", "--listen", "127.0.0.1:9000"} + config
                              + QStringList{"serve"};
    QCOMPARE(argumentsOf(withConfigFile(given)),
             (QStringList{"tamrik-server",
                          "--listen",
                          "127.0.0.1:8787",
                          "--data-dir",
                          "/var/lib/tamrik-server",
                          "--listen",
                          "127.0.0.1:9000",
                          "serve"}));
}

void TestServerConfigFile::unreadableFileIsRefused()
{
    // A --config naming a file that does not exist is an error instead of being ignored.
    const QStringList given{"tamrik-server", "--config", m_dir.filePath(QStringLiteral("none"))};
    QVERIFY(std::holds_alternative<QString>(withConfigFile(given)));
    const QStringList without{"tamrik-server", "--listen", "127.0.0.1:1"};
    // With no --config at all, the arguments come back unchanged.
    QCOMPARE(argumentsOf(withConfigFile(without)), without);
}

QTEST_GUILESS_MAIN(TestServerConfigFile)
#include "tst_server_configfile.moc"
