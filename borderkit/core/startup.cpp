#include "borderkit/core/startup.h"

#include "hub/core/cmediafolders.h"

namespace talvane::borderkit {

skinkit::StartResult startBorderKit(hub::CMediaFolders &media)
{
    skinkit::beginStart();
    // Started without the hub (which prepares the tree at its start), it prepares the tree itself.
    if (!media.readStoredRecord())
        media.prepareMediaFolders();
    return skinkit::StartResult::Ran;
}

} // namespace talvane::borderkit
