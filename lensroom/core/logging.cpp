#include "lensroom/core/logging.h"

Q_LOGGING_CATEGORY(lcLensRoom, "talvane.lensroom")
