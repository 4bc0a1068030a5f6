#pragma once

#include "hub/core/phonemodel.h"

class CUpDownLoad;

namespace talvane::hub {

// What the phone is sought for: the hub's file transfers need a handset of the family; the
// programs that reach the phone through PhoneLink2 (SMS, PIM) work with any standard phone too.
enum class ProbeFor
{
    Transfer,
    PhoneLink
};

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
    // For PhoneLink, when no handset of the family answers, the same ports are searched again for
    // a standard phone (AT and AT+CGMI answered), and the first one found serves in the same way.
    int probePhonePort(CUpDownLoad *transfer = nullptr, ProbeFor use = ProbeFor::Transfer);
    // After a transfer probe found nothing: whether a standard phone, which has no file transfer
    // the hub can use, answers on one of the same ports. Nothing is written.
    bool standardPhoneFound();

    static constexpr int kFirstScannedPort = 2;
    static constexpr int kLastScannedPort = 16;
    static constexpr int kFirstUsbPort = 17;

private:
    int probe(CUpDownLoad &transfer);
    // The configured port, COM2 to COM16, the USB devices: the first where a standard phone answers.
    int standardPhonePort(bool writeFound);
    int m_model = kDefaultModel;
};

} // namespace talvane::hub
