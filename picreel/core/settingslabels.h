#pragma once

#include <QString>

namespace talvane::picreel {

// The value labels of the settings dialog: "1 min 15 sec", "59 sec"; "100%".
QString holdTimeLabel(int seconds);
QString sizeLabel(int percent);

} // namespace talvane::picreel
