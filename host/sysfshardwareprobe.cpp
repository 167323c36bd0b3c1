/*
 * Builds a hardware identity on Linux from files under a sysfs root: the DMI product serial and
 * one network adapter's MAC, joined by "|". Every attribute read is capped and trimmed. An
 * unreadable file counts as empty, so the result still has its separator when either part is
 * missing.
 */
#include "host/sysfshardwareprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace tamrik {

namespace {
constexpr int kArphrdLoopback = 772;
// sysfs attributes are a line or two; anything larger is not what we asked for.
constexpr qint64 kMaxAttributeBytes = 4096;

QByteArray readAttribute(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing or unreadable attribute gives an empty array. The trim drops the trailing newline
    // sysfs files end with.
    return file.read(kMaxAttributeBytes).trimmed();
}
} // namespace

SysfsHardwareProbe::SysfsHardwareProbe(QString sysRoot)
    : m_sysRoot(std::move(sysRoot))
{}

QByteArray SysfsHardwareProbe::rawOutput()
{
    return productSerial() + '|' + firstPhysicalMac();
}

QByteArray SysfsHardwareProbe::productSerial() const
{
    return readAttribute(m_sysRoot + QStringLiteral("/class/dmi/id/product_serial"));
}

QByteArray SysfsHardwareProbe::firstPhysicalMac() const
{
    const QDir net(m_sysRoot + QStringLiteral("/class/net"));
    QByteArray mac;
    // Adapters are scanned in listing order, and the one with the lowest interface index wins,
    // whatever order the folder lists them in.
    int lowestIndex = std::numeric_limits<int>::max();
    const QStringList adapters = net.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : adapters) {
        const QString dir = net.filePath(name);
        if (!QFileInfo::exists(dir + QStringLiteral("/device")))
            continue;
        // An unreadable type parses as 0, so only an adapter that states the loopback type is
        // skipped here.
        if (readAttribute(dir + QStringLiteral("/type")).toInt() == kArphrdLoopback)
            continue;
        bool ok = false;
        const int index = readAttribute(dir + QStringLiteral("/ifindex")).toInt(&ok);
        // An adapter whose index cannot be read never wins; one at or above the best so far is not
        // read further.
        if (!ok || index >= lowestIndex)
            continue;
        const QByteArray address = readAttribute(dir + QStringLiteral("/address"));
        // The index is only taken when an address is present, so an adapter without one cannot
        // block a later candidate.
        if (address.isEmpty())
            continue;
        lowestIndex = index;
        mac = address;
    }
    return mac;
}

} // namespace tamrik
