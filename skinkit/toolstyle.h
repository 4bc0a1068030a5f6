#pragma once

#include <QString>

namespace talvane::skinkit {

// The style sheet of the suite's tool windows (the media manager, the frame editor): the window
// background, white lists and trees with the accent selection, the skin's buttons and the blue
// progress bar. A window adds the rules of its own labels.
QString toolWindowStyle();

} // namespace talvane::skinkit
