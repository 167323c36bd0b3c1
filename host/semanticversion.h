#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tamrik {

// A version such as "1.0.8" or "1.1.0-beta.2"; build metadata after "+" is ignored.
struct SemanticVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    QStringList preRelease;

    static std::optional<SemanticVersion> parse(const QString &text);
};

// Negative, zero or positive as a is older than, the same as or newer than b.
int compareVersions(const SemanticVersion &a, const SemanticVersion &b);

// False when either text is not a version.
bool isNewerVersion(const QString &offered, const QString &running);

} // namespace tamrik
