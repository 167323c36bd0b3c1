/*
 * Parses semantic version strings and orders them, returning negative, zero or positive. The order
 * goes by major, minor, patch, then pre-release identifiers. isNewerVersion combines the two and
 * answers false when either string fails to parse.
 */
#include "host/semanticversion.h"

#include <QRegularExpression>

namespace tamrik {

namespace {

// Both identifiers are tried as numbers. Two numbers compare by value, so 2 < 10. Two non-numbers
// compare as case-sensitive text.
int compareIdentifiers(const QString &a, const QString &b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const qulonglong aNumber = a.toULongLong(&aNumeric);
    const qulonglong bNumber = b.toULongLong(&bNumeric);
    if (aNumeric && bNumeric)
        return aNumber < bNumber ? -1 : (aNumber > bNumber ? 1 : 0);
    // Numeric identifiers sort before alphanumeric ones.
    if (aNumeric != bNumeric)
        return aNumeric ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

std::optional<SemanticVersion> SemanticVersion::parse(const QString &text)
{
    // Each number has no leading zero and at most 9 digits, so it fits in an int. A leading "v" is
    // allowed, and build metadata after "+" is matched but discarded.
    static const QRegularExpression pattern(
        QStringLiteral("^v?(0|[1-9]\\d{0,8})\\.(0|[1-9]\\d{0,8})\\.(0|[1-9]\\d{0,8})"
                       "(?:-([0-9A-Za-z-]+(?:\\.[0-9A-Za-z-]+)*))?(?:\\+[0-9A-Za-z.-]+)?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    SemanticVersion version;
    version.major = match.captured(1).toInt();
    version.minor = match.captured(2).toInt();
    version.patch = match.captured(3).toInt();
    if (match.hasCaptured(4))
        version.preRelease = match.captured(4).split(QLatin1Char('.'));
    return version;
}

int compareVersions(const SemanticVersion &a, const SemanticVersion &b)
{
    for (const auto &[left, right] :
         {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}}) {
        if (left != right)
            return left < right ? -1 : 1;
    }
    // A pre-release comes before its release.
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return int(a.preRelease.isEmpty()) - int(b.preRelease.isEmpty());
    const qsizetype shared = std::min(a.preRelease.size(), b.preRelease.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (const int order = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i)))
            return order;
    }
    // When all shared identifiers tie, the longer list is newer: 1.0.0-alpha is older than
    // 1.0.0-alpha.1.
    return a.preRelease.size() < b.preRelease.size() ? -1
                                                     : (a.preRelease.size() > b.preRelease.size());
}

bool isNewerVersion(const QString &offered, const QString &running)
{
    const std::optional<SemanticVersion> offer = SemanticVersion::parse(offered);
    const std::optional<SemanticVersion> current = SemanticVersion::parse(running);
    // An unparsable offered or running version is never treated as newer.
    return offer && current && compareVersions(*offer, *current) > 0;
}

} // namespace tamrik
