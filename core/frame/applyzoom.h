#pragma once

namespace tamrik {

// Scales the whole window: the theme's sizes and the application style sheet built from them.
void applyZoom(double factor);

} // namespace tamrik
