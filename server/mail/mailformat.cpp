/*
 * Turns a sender, a message and a date into RFC 5322 text. Addresses are checked so they cannot
 * carry extra recipients or header lines. Display names that are not plain ASCII are written as
 * RFC 2047 base64 encoded words, and subjects always are. Body line ends are made CRLF.
 * Mailbox::parse splits "NAME <ADDRESS>", and its domain names the Message-ID.
 */
#include "server/mail/mailformat.h"

#include <QUuid>

#include <algorithm>

namespace tamrik::server {

namespace {

// Upper bound on an address's length, counted in QChar units rather than bytes.
constexpr qsizetype kLongestAddress = 254;
// 45 bytes of UTF-8 make 60 of base64: one encoded word of at most 75 characters, as RFC 2047
// asks.
constexpr qsizetype kEncodedWordBytes = 45;

bool isPlainNameCharacter(QChar c)
{
    static const QString kAllowed = QStringLiteral(" !#$%&'*+-/=?^_`{|}~.");
    // Only ASCII letters and digits and the listed punctuation pass. Any other character, such as
    // a non-ASCII letter, a comma or a quote, makes header() encode the whole name.
    return (c.unicode() < 0x80 && c.isLetterOrNumber()) || kAllowed.contains(c);
}

// The text as RFC 2047 encoded words, folded onto continuation lines.
QByteArray encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so a character outside the BMP is never
        // split across two encoded words; a high surrogate at the very end is taken alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        // Starts a new word before a character that would pass 45 bytes. For example, 46 ASCII
        // characters give words of 45 bytes and 1 byte. Empty text still yields one encoded word
        // with no payload.
        if (chunk.size() + character.size() > kEncodedWordBytes) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += character;
    }
    words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // Each following word starts a continuation line with a space, which folds the header.
    return words.join("\r\n ");
}

QByteArray crlfLines(const QString &text)
{
    QByteArray lines = text.toUtf8();
    // CRLF is collapsed first so it is not doubled, then lone CRs become LF, then every LF becomes
    // CRLF: "a\r\nb\rc\nd" gives "a\r\nb\r\nc\r\nd".
    lines.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    return lines;
}

} // namespace

QString usableAddress(const QString &address)
{
    static const QString kForbidden = QStringLiteral("<>()[],;:\"\\");
    const QString trimmed = address.trimmed();
    const qsizetype at = trimmed.lastIndexOf(QLatin1Char('@'));
    // The last '@' must have at least one character before and after it, and the trimmed address
    // must be at most 254 units long.
    bool usable = at > 0 && at < trimmed.size() - 1 && trimmed.size() <= kLongestAddress;
    for (const QChar c : trimmed)
        usable = usable && c.unicode() > 0x20 && c.unicode() != 0x7f && !c.isSpace()
                 && !kForbidden.contains(c);
    if (!usable)
        throw MailError("The e-mail address is not usable.");
    return trimmed;
}

Mailbox Mailbox::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The last '<' starts the address, so "A <b> <c@d>" gives the name "A <b>", which header()
    // then encodes.
    const qsizetype open = trimmed.lastIndexOf(QLatin1Char('<'));
    Mailbox mailbox;
    QString address = trimmed;
    if (open >= 0) {
        if (!trimmed.endsWith(QLatin1Char('>')))
            throw std::invalid_argument("The sender must look like NAME <ADDRESS> or ADDRESS.");
        mailbox.name = trimmed.left(open).trimmed();
        // Takes the text between that '<' and the final '>', excluding both brackets.
        address = trimmed.mid(open + 1, trimmed.size() - open - 2);
    }
    for (const QChar c : mailbox.name) {
        // Other_Control includes CR, LF and tab, so the name cannot break the From line.
        if (c.category() == QChar::Other_Control)
            throw std::invalid_argument("The sender's name must be one line of text.");
    }
    try {
        mailbox.address = usableAddress(address);
    } catch (const MailError &) {
        throw std::invalid_argument("The sender's e-mail address is not usable.");
    }
    return mailbox;
}

QByteArray Mailbox::header() const
{
    // Without a name, the header is the bare address with no angle brackets.
    if (name.isEmpty())
        return address.toUtf8();
    const bool plain = std::all_of(name.cbegin(), name.cend(), isPlainNameCharacter);
    return (plain ? name.toUtf8() : encodedWords(name)) + " <" + address.toUtf8() + '>';
}

QString Mailbox::domain() const
{
    // Text after the last '@'. Without an '@', lastIndexOf gives -1 and the whole address is
    // returned.
    return address.mid(address.lastIndexOf(QLatin1Char('@')) + 1);
}

QString newMessageId(const Mailbox &from)
{
    return QStringLiteral("<%1@%2>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                         from.domain());
}

QByteArray formatMail(const Mailbox &from,
                      const MailMessage &message,
                      const QDateTime &date,
                      const QString &messageId)
{
    QByteArray content;
    content += "From: " + from.header() + "\r\n";
    // The recipient is checked again here, so formatMail throws MailError for an unusable To.
    content += "To: " + usableAddress(message.to).toUtf8() + "\r\n";
    content += "Subject: " + encodedWords(message.subject) + "\r\n";
    content += "Date: " + date.toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    content += "Message-ID: " + messageId.toUtf8() + "\r\n";
    content += "MIME-Version: 1.0\r\n";
    content += "Content-Type: text/plain; charset=utf-8\r\n";
    // The empty line ends the headers. 8bit is declared because the body goes out as raw UTF-8.
    content += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    content += crlfLines(message.body);
    return content;
}

} // namespace tamrik::server
