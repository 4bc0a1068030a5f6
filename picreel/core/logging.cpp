#include "picreel/core/logging.h"

// Debug lines (each picture the show and the preview take up) are off unless asked for with
// QT_LOGGING_RULES="talvane.picreel.debug=true".
Q_LOGGING_CATEGORY(lcPicReel, "talvane.picreel", QtInfoMsg)
