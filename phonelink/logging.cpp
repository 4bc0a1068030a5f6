#include "phonelink/logging.h"

Q_LOGGING_CATEGORY(lcPhoneLink, "talvane.phonelink")
