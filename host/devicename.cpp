/*
 * Reads the computer's name from environment variables, rejects values that are not valid Unicode,
 * and answers the name as JSON text or null.
 */
#include "host/devicename.h"

#include <QStringDecoder>
#include <QtGlobal>

#include <optional>

namespace tamrik {

namespace {
// The variable's value when it is set and valid Unicode.
std::optional<QString> environmentText(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
#ifdef Q_OS_WIN
    const QString value = qEnvironmentVariable(name);
    if (!value.isValidUtf16())
        return std::nullopt;
    return value;
#else
    // Elsewhere the raw bytes must decode as UTF-8; an invalid sequence rejects the whole value
    // instead of being replaced.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString value = decoder.decode(qgetenv(name));
    if (decoder.hasError())
        return std::nullopt;
    return value;
#endif
}
} // namespace

QJsonValue deviceName()
{
    std::optional<QString> name = environmentText("COMPUTERNAME");
    if (!name)
        name = environmentText("HOSTNAME");
    // A COMPUTERNAME of only spaces gives null without trying HOSTNAME; the trimmed check does not
    // change the answered value.
    if (!name || name->trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    return *name;
}

} // namespace tamrik
