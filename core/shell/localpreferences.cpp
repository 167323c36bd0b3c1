/*
 * Keeps a few per-machine preferences in QSettings, each stored as the JSON text of one value.
 * read and store do the JSON round trip. Each typed getter falls back to a default when the stored
 * value is missing, malformed or of the wrong type, and each store syncs at once.
 */
#include "core/shell/localpreferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include "core/shell/zoom.h"

namespace tamrik {

LocalPreferences::LocalPreferences(QSettings &settings)
    : m_settings(settings)
{}

std::optional<QJsonValue> LocalPreferences::read(const QString &key) const
{
    // An absent key gives an invalid QVariant, which reads as none.
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid())
        return std::nullopt;
    // QJsonDocument reads only arrays and objects, so a bare value is read inside an array.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray("[") + stored.toString().toUtf8() + QByteArray("]"), &error);
    // Text holding more than one value, such as 1,2, parses as a two-element array and is
    // rejected.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

void LocalPreferences::store(const QString &key, const QJsonValue &value)
{
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The brackets are stripped as in reading. For example, true is stored as the text true, and a
    // string keeps its quotes.
    m_settings.setValue(key, QString::fromUtf8(text.mid(1, text.size() - 2)));
    m_settings.sync();
}

double LocalPreferences::zoom() const
{
    const std::optional<QJsonValue> value = read(QString::fromUtf16(kZoomKey));
    // Numbers that fail isZoomLevel, like non-numbers, fall back to kActualSize.
    if (value && value->isDouble() && isZoomLevel(value->toDouble()))
        return value->toDouble();
    return kActualSize;
}

void LocalPreferences::storeZoom(double factor)
{
    store(QString::fromUtf16(kZoomKey), factor);
}

ViewFlags LocalPreferences::view() const
{
    const std::optional<QJsonValue> value = read(QString::fromUtf16(kViewKey));
    if (!value || !value->isObject())
        return {};
    const QJsonObject object = value->toObject();
    const auto on = [&object](const char *flag) {
        // Only an explicit false turns a flag off. A missing or non-boolean field leaves it on.
        return object.value(flag) != QJsonValue(false);
    };
    return ViewFlags{on("toolbar"), on("statusBar")};
}

void LocalPreferences::storeView(const ViewFlags &flags)
{
    store(QString::fromUtf16(kViewKey),
          QJsonObject{{QStringLiteral("toolbar"), flags.toolbar},
                      {QStringLiteral("statusBar"), flags.statusBar}});
}

bool LocalPreferences::singleKeys() const
{
    const std::optional<QJsonValue> value = read(QString::fromUtf16(kSingleKeysKey));
    // Single keys default to on when no boolean is stored.
    return value && value->isBool() ? value->toBool() : true;
}

void LocalPreferences::storeSingleKeys(bool on)
{
    store(QString::fromUtf16(kSingleKeysKey), on);
}

std::optional<QString> LocalPreferences::server() const
{
    const std::optional<QJsonValue> value = read(QString::fromUtf16(kServerKey));
    if (!value || !value->isString())
        return std::nullopt;
    return value->toString();
}

void LocalPreferences::storeServer(const QString &address)
{
    // An empty address removes the key instead of storing empty text, so server() returns none
    // afterwards.
    if (address.isEmpty()) {
        m_settings.remove(QString::fromUtf16(kServerKey));
        m_settings.sync();
        return;
    }
    store(QString::fromUtf16(kServerKey), address);
}

} // namespace tamrik
