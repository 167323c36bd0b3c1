#pragma once

namespace tamrik {

// Lets assistive tools drive our own controls (Combobox, the unit inputs, MenuButton) as the
// pointer and keyboard do. Each of those controls calls it when built; later calls do nothing.
void installAccessibleControls();

} // namespace tamrik
