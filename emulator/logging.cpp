#include "emulator/logging.h"

Q_LOGGING_CATEGORY(lcEmulator, "talvane.emulator")
