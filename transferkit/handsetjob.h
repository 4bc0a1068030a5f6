#pragma once

#include "transferkit/handsetclient.h"

#include "platform/result.h"

#include <functional>

namespace talvane::transferkit {

// Opens COM port n, makes sure a handset of the family answers there (asked as a job asks,
// kIdentifyMs), and runs job with a client on that line; the line is closed afterwards. The
// failure names the port: "COM7 is in use by another program", "no handset answers on COM7".
Result<void> runOnHandset(int port, const std::function<void(HandsetClient &)> &job);

} // namespace talvane::transferkit
