#include "hub/ui/busyprobe.h"

#include "skinkit/waitcursor.h"

namespace talvane::hub {

int BusyProbe::findPhone(ProbeFor use, CUpDownLoad *transfer)
{
    skinkit::WaitCursor busy(Qt::BusyCursor);
    return m_probe.findPhone(use, transfer);
}

bool BusyProbe::standardPhoneFound()
{
    skinkit::WaitCursor busy(Qt::BusyCursor);
    return m_probe.standardPhoneFound();
}

} // namespace talvane::hub
