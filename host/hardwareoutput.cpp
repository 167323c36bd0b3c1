/*
 * Turns a probe's raw text into the JSON hardware record, mapping empty values to null.
 */
#include "host/hardwareoutput.h"

namespace tamrik {

namespace {
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}
} // namespace

QJsonValue normalizeMac(const QString &candidate)
{
    QString mac = candidate;
    mac.replace(QLatin1Char('-'), QLatin1Char(':'));
    return textOrNull(mac.toLower().trimmed());
}

QJsonObject parseHardwareOutput(const QByteArray &output)
{
    // fromUtf8 replaces invalid sequences with U+FFFD.
    const QString text = QString::fromUtf8(output).trimmed();
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString serial = bar < 0 ? text : text.left(bar);
    // Example: "ABC123 | 00-1A-2B-3C-4D-5E\n" gives serial "ABC123" and mac "00:1a:2b:3c:4d:5e".
    // Without a bar, the whole text is the serial and mac is null.
    const QJsonValue mac = bar < 0 ? QJsonValue(QJsonValue::Null) : normalizeMac(text.mid(bar + 1));
    return QJsonObject{{QStringLiteral("serial"), textOrNull(serial.trimmed())},
                       {QStringLiteral("mac"), mac}};
}

} // namespace tamrik
