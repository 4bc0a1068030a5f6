#pragma once

#include "hub/core/phonemodel.h"

class CUpDownLoad;

namespace talvane::hub {

// The hub's handset settings in Port.ini: the chosen model ([Port] module) and the COM port at
// which the handset answers ([Port] Com), with the probe that finds that port.
class CPhoneSettings
{
public:
    // [Port] module, read afresh; the default model when it is missing or outside the list.
    int currentModel();
    // Remembers the model and writes it as [Port] module. A file that cannot be written leaves the
    // choice in force until the hub ends.
    void setCurrentModel(int index);
    const PhoneModel &currentRow() { return phoneModel(currentModel()); }

    // Finds the COM port at which the handset answers and leaves `transfer` bound to it; a
    // temporary transfer object serves when none is given. The configured port is tried first,
    // then COM2 to COM16 (TransferKit's search, the one handset-transfer makes); then each USB
    // serial device present, reached through the lowest free COM number from 17 up. A port found
    // by searching is written as [Port] Com. -1 when nothing answers. Blocks while it tries: the
    // configured port, the scan as a whole and each USB device take 2 s at most.
    int probePhonePort(CUpDownLoad *transfer = nullptr);

    static constexpr int kFirstUsbPort = 17;

private:
    int probe(CUpDownLoad &transfer);
    int m_model = kDefaultModel;
};

} // namespace talvane::hub
