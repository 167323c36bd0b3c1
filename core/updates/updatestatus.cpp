/*
 * Builds dialog statuses and derives the progress bar's fill and caption from the downloaded bytes
 * and the optional total.
 */
#include "core/updates/updatestatus.h"

#include <algorithm>
#include <cmath>

namespace tamrik {

UpdateStatus UpdateStatus::of(State state, std::optional<UpdateOffer> offer)
{
    UpdateStatus status;
    status.state = state;
    status.offer = std::move(offer);
    return status;
}

UpdateStatus UpdateStatus::failed(QString message)
{
    UpdateStatus status;
    status.state = State::Error;
    status.message = std::move(message);
    return status;
}

std::optional<int> UpdateStatus::percent() const
{
    // A missing, zero or negative total yields no percent, which also rules out a division by
    // zero.
    if (!total || *total <= 0)
        return std::nullopt;
    // For example, 512 of 2048 bytes gives 25; 2100 of 2000 gives 105, which is capped at 100.
    const double share = double(downloaded) / double(*total) * 100.0;
    return std::min(100, int(std::lround(share)));
}

int UpdateStatus::progressFill() const
{
    return percent().value_or(kUnknownTotalFill);
}

QString UpdateStatus::progressCaption() const
{
    const std::optional<int> share = percent();
    if (!share)
        return QStringLiteral("Downloading…");
    // At 100 the download is treated as complete, and the caption announces the install and
    // restart.
    if (*share < 100)
        return QStringLiteral("Downloading… %1%").arg(*share);
    return QStringLiteral("Installing… TAMRIK will restart.");
}

} // namespace tamrik
