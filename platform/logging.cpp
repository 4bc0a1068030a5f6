#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "talvane.platform")
Q_LOGGING_CATEGORY(lcLine, "talvane.line", QtInfoMsg)
