#pragma once

#include <QVariant>

// Sums of money and weight the server works out in C++. Every amount the API takes is bounded
// (core/fieldlimits.h), but books kept before those bounds, or enough rows, could still take a
// sum past 64 bits. Such a sum fails the request with 500 "sum_too_large" rather than give a
// wrapped, wrong figure; inside a write it rolls the transaction back, so nothing is half-written.
namespace tamrik::server {

qint64 checkedAdd(qint64 a, qint64 b);
qint64 checkedSubtract(qint64 a, qint64 b);
// A running total the database keeps. SQLite carries on past 64 bits in floating point instead of
// failing, so anything but a whole number there is a sum that went too far.
qint64 checkedFigure(const QVariant &kept);

} // namespace tamrik::server
