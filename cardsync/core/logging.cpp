#include "cardsync/core/logging.h"

Q_LOGGING_CATEGORY(lcCardSync, "talvane.cardsync")
