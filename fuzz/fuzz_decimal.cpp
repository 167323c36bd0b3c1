/*
 * Runs arbitrary text through the decimal parser and the money and grams typing helpers, and
 * checks the rules each keeps. A parsed value must stay between 0 and the largest integer a double
 * holds exactly, and must survive being written out and read back at scales 0 to 3. The typing
 * filters must give the same text when run twice, and finishing must keep parsed money unchanged.
 * Every caret an edit returns must lie within its text.
 */
#include "core/formats.h"
#include "fuzz/fuzzcheck.h"

// parseDecimal and the typing rules of money and grams fields on any text.

namespace {

// Equals 2^53 − 1, the largest integer a double holds exactly.
constexpr qint64 kLargestExact = 9007199254740991;

void checkDecimal(const QString &text, int scale)
{
    const auto value = tamrik::parseDecimal(text, scale);
    if (!value)
        return;
    FUZZ_CHECK(*value >= 0 && *value <= kLargestExact);
    FUZZ_CHECK(tamrik::parseDecimal(tamrik::toScaledText(*value, scale), scale) == value);
}

void checkTyping(const QString &text, int caret)
{
    const QString money = tamrik::typingMoney(text);
    FUZZ_CHECK(tamrik::typingMoney(money) == money);
    const QString grams = tamrik::typingGrams(text);
    FUZZ_CHECK(tamrik::typingGrams(grams) == grams);

    const auto pesewas = tamrik::parseMoney(text);
    if (pesewas)
        FUZZ_CHECK(tamrik::parseMoney(tamrik::finishMoney(text)) == pesewas);
    const auto milligrams = tamrik::parseGrams(text);
    if (milligrams)
        FUZZ_CHECK(tamrik::parseGrams(tamrik::finishGrams(text)) == (*milligrams + 5) / 10 * 10);

    for (const auto &typed : {tamrik::typeMoney({text, caret}), tamrik::typeGrams({text, caret})})
        FUZZ_CHECK(typed.caret >= 0 && typed.caret <= typed.text.size());
    // Backspace and delete run on the filtered money text and may return nothing, in which case
    // there is no caret to check.
    for (const auto &edited :
         {tamrik::backspaceMoney({money, caret}), tamrik::deleteMoney({money, caret})}) {
        if (edited)
            FUZZ_CHECK(edited->caret >= 0 && edited->caret <= edited->text.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString text = tamrik::fuzz::textOf(data + 1, size - 1);
    // The first byte picks the caret, anywhere from the start to the end of the text.
    const int caret = text.isEmpty() ? 0 : data[0] % (text.size() + 1);
    for (int scale = 0; scale <= 3; ++scale)
        checkDecimal(text, scale);
    checkTyping(text, caret);
    return 0;
}
