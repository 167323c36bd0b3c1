#include "fuzz/fuzzcheck.h"
#include "host/minisign.h"

// The minisign key and signature files as an update arrives with them: any text read as a public
// key, and as the signature of a package under a fixed key. The seeds in the corpus are real
// signatures of kPackage, both prehashed and not.

namespace {

const QString kPublicKey
    = QStringLiteral("untrusted comment: minisign public key 9816FBFD95F2DF3F\n"
                     "RWQ/3/KV/fsWmAuZHj8p8NU7a7/5WW1GJzA6MQx04/10HW0UFypkZuui\n");
const QByteArray kPackage = QByteArrayLiteral("TAMRIK update package 1.0.7\n");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = tamrik::fuzz::bytesOf(data, size);

    if (const auto key = tamrik::MinisignPublicKey::parse(QString::fromUtf8(input))) {
        FUZZ_CHECK(key->keyId.size() == 8);
        FUZZ_CHECK(key->key.size() == 32);
    }

    static const auto publicKey = tamrik::MinisignPublicKey::parse(kPublicKey);
    FUZZ_CHECK(publicKey.has_value());
    const auto failure = tamrik::minisignFailure(*publicKey, input, kPackage);
    if (failure)
        FUZZ_CHECK(!failure->isEmpty());
    // Whatever verifies for the package cannot verify for other bytes.
    if (!failure)
        FUZZ_CHECK(tamrik::minisignFailure(*publicKey, input, kPackage + 'x').has_value());
    return 0;
}
