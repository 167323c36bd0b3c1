/*
 * Builds the device identity by running host commands in a fixed chain: device_load, then
 * device_save when nothing was stored, then device_name and device_hardware. Loader owns the
 * promise and keeps itself alive through shared_from_this in each continuation. A failing load,
 * save or name step jumps straight to finish, which always delivers a result and makes up an id if
 * none was obtained. deviceHeaders reduces each value to characters a header can carry and leaves
 * out the empty ones.
 */
#include "core/session/deviceidentity.h"

#include <QPromise>
#include <QUuid>

#include <memory>

namespace tamrik {

namespace {

constexpr qsizetype kNameLimit = 60;
constexpr qsizetype kSerialLimit = 100;
constexpr qsizetype kMacLimit = 40;

QString printableAscii(const QString &text, qsizetype limit)
{
    QString kept;
    for (const QChar c : text) {
        // Keeps printable ASCII only, then cuts to limit: "Büro PC\t1" becomes "Bro PC1".
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e)
            kept.append(c);
    }
    return kept.left(limit);
}

QString macCharacters(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex
            = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        // Keeps hex digits, ':' and '-', up to kMacLimit characters, so "aa:bb cc" becomes
        // "aa:bbcc".
        if (hex || u == u':' || u == u'-')
            kept.append(c);
    }
    return kept.left(kMacLimit);
}

std::optional<QString> textOf(const QJsonValue &value)
{
    // Values that are not strings, null included, give no value.
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

QString newDeviceId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The steps run one after another; the first failing store or name command ends the load.
class Loader : public std::enable_shared_from_this<Loader>
{
public:
    explicit Loader(HostCommandRunner host)
        : m_host(std::move(host))
    {
        m_promise.start();
    }

    QFuture<DeviceIdentity> future() { return m_promise.future(); }

    void start()
    {
        auto self = shared_from_this();
        m_host(QStringLiteral("device_load"), {}).then([self](const QFuture<QJsonValue> &answer) {
            std::optional<QString> stored;
            try {
                stored = textOf(answer.result());
            } catch (...) {
                self->finish();
                return;
            }
            // An empty stored id is treated as none and replaced.
            if (stored && !stored->isEmpty()) {
                self->m_identity.deviceId = *stored;
                self->askName();
            } else {
                self->saveNewId();
            }
        });
    }

private:
    void saveNewId()
    {
        // Set before saving, so if the save fails, finish still reports this unsaved id.
        m_identity.deviceId = newDeviceId();
        auto self = shared_from_this();
        m_host(QStringLiteral("device_save"), {{QStringLiteral("value"), m_identity.deviceId}})
            .then([self](const QFuture<QJsonValue> &answer) {
                try {
                    answer.result();
                } catch (...) {
                    self->finish();
                    return;
                }
                self->askName();
            });
    }

    void askName()
    {
        auto self = shared_from_this();
        m_host(QStringLiteral("device_name"), {}).then([self](const QFuture<QJsonValue> &answer) {
            try {
                self->m_identity.name = textOf(answer.result());
            } catch (...) {
                self->finish();
                return;
            }
            self->askHardware();
        });
    }

    void askHardware()
    {
        auto self = shared_from_this();
        m_host(QStringLiteral("device_hardware"), {})
            .then([self](const QFuture<QJsonValue> &answer) {
                try {
                    const QJsonObject record = answer.result().toObject();
                    self->m_identity.serial = textOf(record.value(QStringLiteral("serial")));
                    self->m_identity.mac = textOf(record.value(QStringLiteral("mac")));
                } catch (...) {
                    // A hardware failure clears both fields, yet the chain reaches finish just as
                    // on success.
                    self->m_identity.serial.reset();
                    self->m_identity.mac.reset();
                }
                self->finish();
            });
    }

    void finish()
    {
        // Reached with no id only when device_load failed.
        if (m_identity.deviceId.isEmpty())
            m_identity.deviceId = newDeviceId();
        m_promise.addResult(m_identity);
        m_promise.finish();
    }

    HostCommandRunner m_host;
    QPromise<DeviceIdentity> m_promise;
    DeviceIdentity m_identity;
};

} // namespace

HeaderList deviceHeaders(const DeviceIdentity &identity)
{
    HeaderList headers;
    if (!identity.deviceId.isEmpty())
        headers.append({"x-device-id", identity.deviceId.toUtf8()});
    const QString name = printableAscii(identity.name.value_or(QString()), kNameLimit);
    if (!name.isEmpty())
        headers.append({"x-device-name", name.toLatin1()});
    const QString serial = printableAscii(identity.serial.value_or(QString()), kSerialLimit);
    if (!serial.isEmpty())
        headers.append({"x-device-serial", serial.toLatin1()});
    const QString mac = macCharacters(identity.mac.value_or(QString()));
    if (!mac.isEmpty())
        headers.append({"x-device-mac", mac.toLatin1()});
    return headers;
}

QFuture<DeviceIdentity> loadDeviceIdentity(const HostCommandRunner &host)
{
    // The future is taken before start; the continuations keep the loader alive after this
    // function returns.
    auto loader = std::make_shared<Loader>(host);
    QFuture<DeviceIdentity> future = loader->future();
    loader->start();
    return future;
}

} // namespace tamrik
