#pragma once

#include "core/api/continueon.h"
#include "core/errors/clienterrorreporter.h"

#include <QFuture>

#include <type_traits>

namespace tamrik {

// Reports a background task that fails with anything but an ApiError (kind "rejection"). The
// returned future carries the same result and failure, so callers may still handle it.
template<typename T>
QFuture<T> reportFailures(QFuture<T> task, ClientErrorReporter &reporter)
{
    return continueOn(&reporter, task, [&reporter](QFuture<T> finished) -> T {
        try {
            if constexpr (std::is_void_v<T>)
                finished.waitForFinished(); // rethrows the task's failure
            else
                return finished.result();
        } catch (...) {
            reporter.report(std::current_exception(), ErrorKind::Rejection);
            throw;
        }
    });
}

} // namespace tamrik
