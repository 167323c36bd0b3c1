/*
 * Checks that formatMail turns a sender, a message and a date into CRLF-delimited mail text whose
 * header block cannot be extended by any subject, body or recipient text, and that usableAddress
 * and Mailbox::parse refuse input that could extend it. The helpers split the produced mail at the
 * first blank line and pull out the Subject value up to the Date header. They then join and
 * base64-decode its UTF-8 encoded words, so a test can compare what a reader would see with the
 * subject it passed in. Each test slot reads one row of its _data table through QFETCH.
 */
#include "server/mail/mailformat.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace tamrik;
using namespace tamrik::server;

namespace {

// The sender and date are the same for every formatMail call, so the From and Date lines the tests
// expect do not change between runs.
const Mailbox kFrom{QStringLiteral("TAMRIK"), QStringLiteral("no-reply@tamrik.local")};
const QDateTime kDate = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000, QTimeZone::utc());

// Returns everything up to and including the CRLF that ends the last header line; the +2 keeps
// that CRLF and drops the blank line. If the mail has no blank line, indexOf gives -1 and only the
// first byte is kept.
QByteArray headersOf(const QByteArray &mail)
{
    return mail.left(mail.indexOf("\r\n\r\n") + 2);
}

// The text of RFC 2047 encoded words, as a mail program shows a header.
QString decodedWords(QByteArray header)
{
    // Removing each fold (CRLF plus a space) joins the header back into one line. The text between
    // words does not matter, because only the captured base64 is kept.
    header.replace("\r\n ", "");
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    QByteArray text;
    // The decoded bytes are joined before conversion to text, so a multibyte UTF-8 character split
    // across two encoded words still decodes whole.
    for (const QRegularExpressionMatch &match : word.globalMatch(QString::fromLatin1(header)))
        text += QByteArray::fromBase64(match.captured(1).toLatin1());
    return QString::fromUtf8(text);
}

// The value starts 11 bytes after the match, the length of CRLF plus "Subject: ". It runs to the
// CRLF before the Date header, so this relies on Date following Subject and keeps any folds
// inside.
QByteArray subjectHeader(const QByteArray &mail)
{
    const qsizetype start = mail.indexOf("\r\nSubject: ") + 11;
    return mail.mid(start, mail.indexOf("\r\nDate: ") - start);
}

} // namespace

// The text of a message as it leaves the server: the headers nobody's data can add to.
class TestMailFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsMessage_data();
    void formatsMessage();
    void textCannotAddHeaders_data();
    void textCannotAddHeaders();
    void unusableAddressIsRefused_data();
    void unusableAddressIsRefused();
    void sender_data();
    void sender();
    void unusableSenderIsRefused_data();
    void unusableSenderIsRefused();
};

void TestMailFormat::formatsMessage_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expectedBody");

    QTest::addRow("plain") << QStringLiteral("Confirm your email")
                           << QStringLiteral("Hello Ama,\nopen the link.\n")
                           << QByteArray("Hello Ama,\r\nopen the link.\r\n");
    // CRLF, a lone CR and a lone LF must each come out as one CRLF, with no CRLF doubled.
    QTest::addRow("mixed line ends")
        << QStringLiteral("Code") << QStringLiteral("one\r\ntwo\rthree\n")
        << QByteArray("one\r\ntwo\r\nthree\r\n");
    QTest::addRow("accented text")
        << QStringLiteral("Mot de passe oublié") << QStringLiteral("Kofi Ɔsei, voici le code.\n")
        << QStringLiteral("Kofi Ɔsei, voici le code.\r\n").toUtf8();
    // Non-ASCII letters and an emoji make this subject too long for one 76-character line once
    // encoded, so this row also exercises folding.
    QTest::addRow("long subject") << QStringLiteral(
        "Receipt 2026-0042-7 from Golden Scale Gold Buying Company of Ɔbuasi "
        "and Tarkwa 🙂 Limited") << QStringLiteral("Thank you.")
                                  << QByteArray("Thank you.");
}

void TestMailFormat::formatsMessage()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, expectedBody);

    const QByteArray mail = formatMail(
        kFrom, {QStringLiteral("ama@example.com"), subject, body}, kDate, "<id-1@tamrik.local>");
    QVERIFY(mail.startsWith("From: TAMRIK <no-reply@tamrik.local>\r\nTo: ama@example.com\r\n"));
    QVERIFY(mail.contains("\r\nMessage-ID: <id-1@tamrik.local>\r\n"));
    QVERIFY(mail.contains("\r\nDate: " + kDate.toString(Qt::RFC2822Date).toUtf8() + "\r\n"));
    // The body is everything after the first blank line and must match the expected CRLF text byte
    // for byte.
    QCOMPARE(mail.mid(mail.indexOf("\r\n\r\n") + 4), expectedBody);
    const QByteArray header = subjectHeader(mail);
    QCOMPARE(decodedWords(header), subject);
    // Splitting at LF and trimming drops each line's CR and the fold's space. Every line of the
    // encoded subject, apart from the "Subject: " prefix, must then fit in 76 characters.
    for (const QByteArray &line : header.split('\n'))
        QVERIFY2(line.trimmed().size() <= 76, line.constData());
}

void TestMailFormat::textCannotAddHeaders_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");

    QTest::addRow("line break in the subject")
        << QStringLiteral("Receipt from Golden\r\nBcc: eve@example.com") << QStringLiteral("Hi");
    QTest::addRow("bare line feed in the subject")
        << QStringLiteral("Receipt from Golden\nBcc: eve@example.com") << QStringLiteral("Hi");
    // Text that looks like headers followed by a blank line must stay in the body, after the real
    // blank line.
    QTest::addRow("headers at the start of the body")
        << QStringLiteral("Receipt") << QStringLiteral("Bcc: eve@example.com\r\n\r\nHello");
}

void TestMailFormat::textCannotAddHeaders()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    const QByteArray mail
        = formatMail(kFrom, {QStringLiteral("ama@example.com"), subject, body}, kDate, "<id@x>");
    const QByteArray headers = headersOf(mail);
    QVERIFY2(!headers.contains("\nBcc:"), headers.constData());
    // A CR may appear in a header line only as its last byte, so no stray CR can start something a
    // mail program reads as a new header.
    for (const QByteArray &line : headers.split('\n'))
        QVERIFY2(!line.contains('\r') || line.endsWith('\r'), line.constData());
}

void TestMailFormat::unusableAddressIsRefused_data()
{
    QTest::addColumn<QString>("to");

    QTest::addRow("header in the address") << QStringLiteral("ama@example.com\r\nBcc: eve@ex.com");
    QTest::addRow("bare line feed") << QStringLiteral("ama@example.com\nBcc: eve@ex.com");
    // An address that closes the angle bracket and starts a new line would read as an extra RCPT
    // command on the SMTP connection.
    QTest::addRow("command in the address")
        << QStringLiteral("ama@example.com>\r\nRCPT TO:<eve@example.com");
    QTest::addRow("two recipients") << QStringLiteral("ama@example.com, eve@example.com");
    QTest::addRow("a display name") << QStringLiteral("Eve <eve@example.com>");
    QTest::addRow("no at sign") << QStringLiteral("ama.example.com");
    QTest::addRow("nothing before the at sign") << QStringLiteral("@example.com");
    QTest::addRow("empty") << QString();
}

void TestMailFormat::unusableAddressIsRefused()
{
    QFETCH(QString, to);
    // Each address must be refused both when it is checked alone and when formatMail is given it,
    // so formatMail applies the same check.
    QVERIFY_THROWS_EXCEPTION(MailError, usableAddress(to));
    QVERIFY_THROWS_EXCEPTION(MailError,
                             formatMail(kFrom, {to, QStringLiteral("Hi"), {}}, kDate, "<id@x>"));
}

void TestMailFormat::sender_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("domain");

    // Surrounding spaces are trimmed and a plain name is written as it is. A name with a comma
    // comes back as one UTF-8 base64 encoded word. The domain is the part after the at sign.
    QTest::addRow("name and address")
        << QStringLiteral("TAMRIK <no-reply@tamrik.local>")
        << QByteArray("TAMRIK <no-reply@tamrik.local>") << QStringLiteral("tamrik.local");
    QTest::addRow("address only") << QStringLiteral("  mail@goldco.example ")
                                  << QByteArray("mail@goldco.example")
                                  << QStringLiteral("goldco.example");
    QTest::addRow("name with a comma")
        << QStringLiteral("Golden Scale, Kumasi <mail@goldco.example>")
        << QByteArray("=?UTF-8?B?") + QByteArray("Golden Scale, Kumasi").toBase64()
               + "?= <mail@goldco.example>"
        << QStringLiteral("goldco.example");
}

void TestMailFormat::sender()
{
    QFETCH(QString, text);
    const Mailbox mailbox = Mailbox::parse(text);
    QTEST(mailbox.header(), "header");
    QTEST(mailbox.domain(), "domain");
}

void TestMailFormat::unusableSenderIsRefused_data()
{
    QTest::addColumn<QString>("text");

    QTest::addRow("line break in the name")
        << QStringLiteral("TAMRIK\r\nBcc: eve@example.com <no-reply@tamrik.local>");
    QTest::addRow("unclosed bracket") << QStringLiteral("TAMRIK <no-reply@tamrik.local");
    QTest::addRow("no address") << QStringLiteral("TAMRIK");
}

void TestMailFormat::unusableSenderIsRefused()
{
    QFETCH(QString, text);
    // Malformed sender text throws std::invalid_argument, where a bad recipient throws MailError.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Mailbox::parse(text));
}

QTEST_GUILESS_MAIN(TestMailFormat)
#include "tst_server_mailformat.moc"
