#include "skinkit/logging.h"

Q_LOGGING_CATEGORY(lcSkinkit, "talvane.skinkit")
