#pragma once

#include "hub/core/taskdispatch.h"

namespace talvane::hub {

// The settings' probe under the busy cursor: a search of every port may take seconds.
class BusyProbe : public PhoneProbe
{
public:
    explicit BusyProbe(CPhoneSettings &settings) : m_probe(settings) {}
    int findPhone(ProbeFor use, CUpDownLoad *transfer) override;
    bool standardPhoneFound() override;

private:
    SettingsProbe m_probe;
};

} // namespace talvane::hub
