#include "lensroom/core/startup.h"

#include "hub/core/cmainframe.h"
#include "hub/core/cmediafolders.h"

namespace talvane::lensroom {

skinkit::StartResult startLensRoom(std::optional<platform::InstanceLock> &lock, hub::CMediaFolders &media)
{
    skinkit::beginStart();
    lock = platform::InstanceLock::acquire(hub::CMainFrame::kMediaManagerClass);
    if (!lock)
        return skinkit::StartResult::AnotherCopyRuns; // one media manager is enough
    // Started without the hub (which prepares the tree at its start), it prepares the tree itself.
    if (!media.readStoredRecord())
        media.prepareMediaFolders();
    return skinkit::StartResult::Ran;
}

} // namespace talvane::lensroom
