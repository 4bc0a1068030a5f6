#pragma once

#include "skinkit/startresult.h"

namespace talvane::hub {
class CMediaFolders;
}

namespace talvane::borderkit {

// The frame editor's start-up before its window: the toolkit's window messages and, when the hub
// has not prepared it, the media tree. No step ends the run, so it always gives Ran.
skinkit::StartResult startBorderKit(hub::CMediaFolders &media);

} // namespace talvane::borderkit
