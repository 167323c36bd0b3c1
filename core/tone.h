#pragma once

namespace tamrik {

// The colour families of badges and cards; the widgets map them to colours in Theme.
enum class Tone { Success, Warning, Danger, Neutral, Gold };

} // namespace tamrik
