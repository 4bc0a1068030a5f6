#pragma once

#include "hub/core/cphonesettings.h"
#include "hub/core/tasktable.h"

#include <QString>
#include <QStringList>
#include <functional>

class CUpDownLoad;

namespace talvane::skinkit {
class TextTable;
} // namespace talvane::skinkit

namespace talvane::hub {

// The port probe as the hub's tasks ask it: the hub's settings answer it, a test scripts its own.
class PhoneProbe
{
public:
    virtual ~PhoneProbe() = default;
    // The COM port the phone answers on for `use`, or -1 (see CPhoneSettings::probePhonePort).
    virtual int findPhone(ProbeFor use, CUpDownLoad *transfer) = 0;
    // After a transfer probe found nothing: whether a standard phone answers instead.
    virtual bool standardPhoneFound() = 0;
};

// The probe of the hub's settings in Port.ini.
class SettingsProbe : public PhoneProbe
{
public:
    explicit SettingsProbe(CPhoneSettings &settings) : m_settings(settings) {}
    int findPhone(ProbeFor use, CUpDownLoad *transfer) override;
    bool standardPhoneFound() override;

private:
    CPhoneSettings &m_settings;
};

// Starts a sibling program of the program directory; true when its process was created.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

// The tasks that need the phone: the probe first, then the program or the transfer. What the
// user is told when no phone serves goes through Prompt, in the words of `texts`.
class TaskDispatch
{
public:
    TaskDispatch(PhoneProbe &probe, const skinkit::TextTable &texts, ProgramStarter start = startProgram);

    // A program that reaches the phone through PhoneLink2, where any standard phone serves: started
    // when a phone answers, otherwise text 24001 and nothing started. True when it started.
    bool startPhoneProgram(const QString &program);
    // The frame editor starts whether or not a phone answers; the probe before it may still
    // correct the port in Port.ini. True when it started.
    bool startFrameEditor();
    // Before a transfer dialog: true when a handset with the transfer commands answers. Otherwise
    // the user is told why (text 24017 when a standard phone answers instead, else 24001).
    bool readyForTransfer(CUpDownLoad &transfer);

private:
    PhoneProbe &m_probe;
    const skinkit::TextTable &m_texts;
    ProgramStarter m_start;
};

} // namespace talvane::hub
