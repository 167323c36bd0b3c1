/*
 * Answers host commands by name from a credential store, a hardware probe and a settable computer
 * name, each as a future of a JSON value. runner() wraps invoke() in a HostCommandRunner so the
 * client calls it as it would the host. Every command is recorded first. One marked failing, and
 * any unknown name, yields a future already failed with HostCommandError.
 */
#include "tests/support/testhost.h"

#include "host/credentialstore.h"
#include "host/hardwareprobe.h"
#include "host/hostcommanderror.h"

#include <QPromise>

namespace tamrik::test {

namespace {

QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Splits the probe output at its first bar: "SN1 | AA-BB-CC-DD-EE-FF" gives serial "SN1" and mac
// "aa:bb:cc:dd:ee:ff". With no bar the whole text is the serial and mac is null, and empty parts
// become null.
QJsonObject hardwareRecord(const QByteArray &raw)
{
    const QString output = QString::fromUtf8(raw).trimmed();
    const qsizetype bar = output.indexOf(u'|');
    const QString serial = (bar < 0 ? output : output.left(bar)).trimmed();
    const QString mac
        = bar < 0 ? QString() : output.mid(bar + 1).replace(u'-', u':').toLower().trimmed();
    return {{QStringLiteral("serial"), orNull(serial)}, {QStringLiteral("mac"), orNull(mac)}};
}

QFuture<QJsonValue> failure(const QString &text)
{
    QPromise<QJsonValue> promise;
    promise.start();
    promise.setException(HostCommandError(text));
    promise.finish();
    return promise.future();
}

} // namespace

TestHost::TestHost(CredentialStore &store, HardwareProbe &probe)
    : m_store(store)
    , m_probe(probe)
{}

HostCommandRunner TestHost::runner()
{
    return [this](const QString &command, const QJsonObject &arguments) {
        return invoke(command, arguments);
    };
}

QFuture<QJsonValue> TestHost::invoke(const QString &command, const QJsonObject &arguments)
{
    // Recorded before the failing check, so commands made to fail still appear in commands().
    m_commands.append(command);
    if (m_failing.contains(command))
        return failure(QStringLiteral("%1 failed").arg(command));

    const auto readAccount = [this](const QString &account) {
        // A missing account answers JSON null; a store failure, such as a locked store, passes
        // through then() as the future's exception.
        return m_store.read(account).then([](const std::optional<QString> &value) {
            return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
        });
    };
    // Capturing arguments by reference holds because the lambda runs only within this call.
    const auto writeAccount = [this, &arguments](const QString &account) {
        const QJsonValue value = arguments.value(QStringLiteral("value"));
        if (!value.isString())
            return failure(QStringLiteral("value is missing"));
        return m_store.write(account, value.toString()).then([] { return QJsonValue(); });
    };

    if (command == u"session_load")
        return readAccount(QStringLiteral("session"));
    if (command == u"device_load")
        return readAccount(QStringLiteral("device"));
    if (command == u"session_save")
        return writeAccount(QStringLiteral("session"));
    if (command == u"device_save")
        return writeAccount(QStringLiteral("device"));
    if (command == u"session_clear")
        return m_store.remove(QStringLiteral("session")).then([] { return QJsonValue(); });
    if (command == u"device_name")
        return QtFuture::makeReadyFuture(m_computerName ? QJsonValue(*m_computerName)
                                                        : QJsonValue(QJsonValue::Null));
    if (command == u"device_hardware")
        return QtFuture::makeReadyFuture(QJsonValue(hardwareRecord(m_probe.rawOutput())));
    return failure(QStringLiteral("Unknown command %1").arg(command));
}

} // namespace tamrik::test
