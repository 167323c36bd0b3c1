#include "fuzz/fuzzcheck.h"
#include "host/semanticversion.h"
#include "host/updatemanifest.h"

// The manifest an update endpoint answers, as read for this computer's platform: whatever it
// holds, a manifest that reads names a version, a package and its signature.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray json = tamrik::fuzz::bytesOf(data, size);
    for (const QString &platform :
         {QStringLiteral("linux-x86_64"), QStringLiteral("windows-x86_64")}) {
        const auto manifest = tamrik::UpdateManifest::read(json, platform);
        if (!manifest)
            continue;
        FUZZ_CHECK(tamrik::SemanticVersion::parse(manifest->version).has_value());
        FUZZ_CHECK(!manifest->url.isEmpty());
        FUZZ_CHECK(!manifest->signature.isEmpty());
    }
    return 0;
}
