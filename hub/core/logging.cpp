#include "hub/core/logging.h"

Q_LOGGING_CATEGORY(lcHub, "talvane.hub")
