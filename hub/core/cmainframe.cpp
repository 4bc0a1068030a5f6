#include "hub/core/cmainframe.h"

namespace talvane::hub {

std::optional<CMainFrame> CMainFrame::create()
{
    auto lock = platform::InstanceLock::acquire(kClassName);
    if (!lock)
        return std::nullopt;
    return CMainFrame(std::move(*lock));
}

bool CMainFrame::otherInstanceRuns()
{
    return platform::InstanceLock::isHeld(kClassName) || platform::InstanceLock::isHeld(kMediaManagerClass);
}

} // namespace talvane::hub
