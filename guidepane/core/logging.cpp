#include "guidepane/core/logging.h"

Q_LOGGING_CATEGORY(lcGuide, "talvane.guidepane")
