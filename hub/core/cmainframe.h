#pragma once

#include "platform/instancelock.h"

#include <QString>
#include <optional>

namespace talvane::hub {

// The hub's hidden marker: while it lives, a second start of the hub (or a start while the media
// manager runs) ends silently. It holds the per-user lock of the class name VhoCheckClass and is
// never shown.
class CMainFrame
{
public:
    static inline const QString kClassName = QStringLiteral("VhoCheckClass");
    static inline const QString kMediaManagerClass = QStringLiteral("QorinMedia Manager");

    // Takes the marker's lock; nothing when another hub holds it.
    static std::optional<CMainFrame> create();
    // Whether a hub or the media manager runs now.
    static bool otherInstanceRuns();

private:
    explicit CMainFrame(platform::InstanceLock lock) : m_lock(std::move(lock)) {}
    platform::InstanceLock m_lock;
};

} // namespace talvane::hub
