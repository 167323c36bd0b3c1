// Times the operations that run on every keystroke of the buy-gold form. Prints ns per call; it
// never fails on a figure.
#include "core/formats.h"
#include "trade/valuation.h"

#include <QElapsedTimer>
#include <QStringList>

#include <array>
#include <cstdio>

using namespace tamrik;

namespace {

// Each operation gets this many timed calls, plus a hundredth as many untimed ones first.
constexpr int kCalls = 1000000;

// Keeps the compiler from dropping work whose result is otherwise unused.
qint64 g_sink = 0;

template<typename Call>
void measure(const char *name, Call call)
{
    // 10 000 untimed calls, so first-call costs such as cold caches are kept out of the figure.
    for (int i = 0; i < kCalls / 100; ++i)
        g_sink += call(i);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i)
        g_sink += call(i);
    // For example, 45 ms over 1 000 000 calls prints 45.0 ns/call.
    const double nsPerCall = static_cast<double>(timer.nsecsElapsed()) / kCalls;
    std::printf("%-16s %8.1f ns/call\n", name, nsPerCall);
}

} // namespace

int main()
{
    const QStringList typed{QStringLiteral("1234567.891"),
                            QStringLiteral("GH\u20B5 1,000.999"),
                            QStringLiteral("12,3456"),
                            QStringLiteral("0.5"),
                            QStringLiteral("15000")};
    const QStringList amounts{QStringLiteral("1,234,567.89"),
                              QStringLiteral("12.5"),
                              QStringLiteral("  15,000.00 "),
                              QStringLiteral("90071992547409.92"),
                              QStringLiteral("7")};
    const QStringList moments{QStringLiteral("2026-03-05T14:07:00Z"),
                              QStringLiteral("2026-09-05T23:59:59.999+01:00")};

    std::printf("%d calls each\n", kCalls);
    // i % size cycles through the inputs, so each one is timed equally often.
    measure("typingMoney", [&](int i) { return typingMoney(typed[i % typed.size()]).size(); });
    measure("parseMoney",
            [&](int i) { return parseMoney(amounts[i % amounts.size()]).value_or(0); });
    // The argument starts at -600000000 and rises by 12345 per call, so both negative and positive
    // amounts are formatted.
    measure("formatMoney", [](int i) { return formatMoney(qint64(i) * 12345 - 600000000).size(); });
    measure("priceRefined", [](int i) {
        const auto valuation = priceRefined(25400 + (i % 1000) * 10, 1400, 1500000);
        // An empty result adds 0 to the sink, so failing calls are still timed.
        return valuation ? valuation->amountPesewas : 0;
    });
    measure("finishMoney", [&](int i) { return finishMoney(typed[i % typed.size()]).size(); });
    measure("formatDateTime",
            [&](int i) { return formatDateTime(moments[i % moments.size()]).size(); });
    // Printing the accumulated sum makes every result observable, so no measured call can be
    // dropped as unused.
    std::printf("(checksum %lld)\n", static_cast<long long>(g_sink));
    return 0;
}
