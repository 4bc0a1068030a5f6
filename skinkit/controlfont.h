#pragma once

#include <QFont>
#include <optional>

namespace talvane::skinkit {

// The font a skinned control's text-font setter makes from a face name, a size (pixel height), style
// bits (1 bold, 2 italic, 4 underline, 8 strikeout) and an output quality (0 default, 4 antialiased).
// Nothing for an empty face name: the control then draws with its window's font.
std::optional<QFont> makeControlFont(const char *faceName, int size, int style, int quality);

} // namespace talvane::skinkit
