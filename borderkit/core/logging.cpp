#include "borderkit/core/logging.h"

Q_LOGGING_CATEGORY(lcBorderKit, "talvane.borderkit")
