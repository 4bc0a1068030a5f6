#include "phonelink2/logging.h"

Q_LOGGING_CATEGORY(lcPhoneLink2, "talvane.phonelink2")
