#pragma once

#include "platform/instancelock.h"
#include "skinkit/startresult.h"

#include <optional>

namespace talvane::hub {
class CMediaFolders;
}

namespace talvane::lensroom {

// The media manager's start-up before its window: the toolkit's window messages, the single
// media manager's lock (kept in `lock` for the run) and, when the hub has not prepared it, the
// media tree. Gives AnotherCopyRuns, without a word, when a media manager already holds the lock.
skinkit::StartResult startLensRoom(std::optional<platform::InstanceLock> &lock, hub::CMediaFolders &media);

} // namespace talvane::lensroom
