#pragma once

#include "core/api/apierror.h"

#include <QFuture>
#include <QJsonValue>

#include <optional>

namespace tamrik::test {

// How a finished request ended: a value, an ApiError, or something else (which is a fault).
struct Outcome
{
    std::optional<QJsonValue> value;
    std::optional<ApiError> error;
    bool lost = false;
};

inline Outcome outcomeOf(QFuture<QJsonValue> future)
{
    Outcome outcome;
    if (!future.isFinished()) {
        outcome.lost = true;
        return outcome;
    }
    try {
        future.waitForFinished(); // rethrows the failure, if any
    } catch (const ApiError &error) {
        outcome.error = error;
        return outcome;
    } catch (...) {
        outcome.lost = true;
        return outcome;
    }
    if (future.resultCount() > 0)
        outcome.value = future.result();
    else
        outcome.lost = true;
    return outcome;
}

} // namespace tamrik::test
