#include "setupdeck/core/logging.h"

Q_LOGGING_CATEGORY(lcSetupDeck, "talvane.setupdeck")
