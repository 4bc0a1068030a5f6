#include "logging.h"

Q_LOGGING_CATEGORY(lcPicReel, "talvane.picreel")
