#include "msgdesk/core/logging.h"

Q_LOGGING_CATEGORY(lcMsgDesk, "talvane.msgdesk")
