#include "fuzz/fuzzcheck.h"
#include "trade/valuation.h"

// formatReference on any text: the display form is stable and keeps only reference characters.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = tamrik::fuzz::textOf(data, size);
    const QString shown = tamrik::formatReference(text);
    FUZZ_CHECK(tamrik::formatReference(shown) == shown);
    for (const QChar ch : shown) {
        FUZZ_CHECK(ch == u'-' || ch == u'*' || ch == u'~' || ch == u'$' || ch == u'='
                   || (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'));
        FUZZ_CHECK(ch != u'I' && ch != u'L' && ch != u'O' && ch != u'U');
    }
    return 0;
}
