#pragma once

#include <QString>

#include <optional>

#include "core/updates/updatefacility.h"

namespace tamrik {

// What the update dialog shows; Idle is no dialog.
struct UpdateStatus
{
    enum class State { Idle, Checking, Current, Available, Installing, Error };

    State state = State::Idle;
    std::optional<UpdateOffer> offer; // Available and Installing
    qint64 downloaded = 0;            // Installing: bytes so far
    std::optional<qint64> total;      // Installing: when the server gave a length
    QString message;                  // Error

    static UpdateStatus of(State state, std::optional<UpdateOffer> offer = std::nullopt);
    static UpdateStatus failed(QString message);

    // Downloaded of total, rounded and capped at 100; none without a total.
    std::optional<int> percent() const;
    // Installing: how far the progress bar is filled, a fixed share while the total is unknown.
    int progressFill() const;
    // Installing: the line under the progress bar.
    QString progressCaption() const;

    static constexpr int kUnknownTotalFill = 35;
};

} // namespace tamrik
