/*
 * Guards 64-bit money and weight arithmetic: each helper gives the exact result or throws the same
 * 500 HttpError, so no caller sees a wrapped figure.
 */
#include "server/books/checkedsum.h"

#include "server/http/httperror.h"

namespace tamrik::server {

namespace {

[[noreturn]] void refuseSum()
{
    throw HttpError(500,
                    QStringLiteral("sum_too_large"),
                    QStringLiteral("A total in these books is too large to work out, so nothing "
                                   "was done."));
}

} // namespace

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        refuseSum();
    return sum;
}

qint64 checkedSubtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        refuseSum();
    return difference;
}

qint64 checkedFigure(const QVariant &kept)
{
    bool whole = false;
    const qint64 figure = kept.toLongLong(&whole);
    // A double is refused even when toLongLong reads it as whole, because a kept total that turned
    // floating point is the overflow sign.
    if (!whole || kept.typeId() == QMetaType::Double)
        refuseSum();
    return figure;
}

} // namespace tamrik::server
