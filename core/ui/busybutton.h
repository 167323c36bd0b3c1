#pragma once

#include <QString>

class QAbstractButton;

namespace tamrik {

class ApiMutation;

// While the mutation is pending the button shows its busy label ("Saving…", "Adding…") and cannot
// be pressed; afterwards it reads as before.
void bindBusy(ApiMutation &mutation, QAbstractButton *button, const QString &busyText);

} // namespace tamrik
