#pragma once

#include <QColor>

// The suite's palette: every picture the skin tools draw takes its colours from here.
namespace talvane::skinart::palette {
const QColor window(212, 222, 234);     // window and dialog background
const QColor surface(220, 225, 238);    // panel surface
const QColor accent(11, 79, 149);       // accent, text on light surfaces
const QColor accentLight(47, 128, 209); // hover borders, selection
const QColor text(51, 51, 51);          // neutral text
const QColor secondary(111, 111, 111);  // secondary text
const QColor disabled(128, 128, 128);   // disabled text
const QColor progress(0, 0, 255);       // progress bar
const QColor barDark(34, 42, 56);       // dark bars laid over photographs
const QColor barLight(232, 238, 246);   // light icons on dark bars
} // namespace talvane::skinart::palette
