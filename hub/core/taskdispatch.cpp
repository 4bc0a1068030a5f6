#include "hub/core/taskdispatch.h"

#include "hub/core/hubtexts.h"
#include "skinkit/texttable.h"

namespace talvane::hub {

int SettingsProbe::findPhone(ProbeFor use, CUpDownLoad *transfer)
{
    return m_settings.probePhonePort(transfer, use);
}

bool SettingsProbe::standardPhoneFound()
{
    return m_settings.standardPhoneFound();
}

TaskDispatch::TaskDispatch(PhoneProbe &probe, const skinkit::TextTable &texts, ProgramStarter start)
    : m_probe(probe), m_texts(texts), m_start(std::move(start))
{
}

bool TaskDispatch::startPhoneProgram(const QString &program)
{
    // MsgDesk and CardSync reach any standard phone through PhoneLink2.
    if (m_probe.findPhone(ProbeFor::PhoneLink, nullptr) < 0) {
        inform(m_texts.text(kTextConnectFailed));
        return false;
    }
    return m_start(program, {});
}

bool TaskDispatch::startFrameEditor()
{
    // Whether a phone answered does not matter here: the editor works without one.
    m_probe.findPhone(ProbeFor::Transfer, nullptr);
    return m_start(QString::fromLatin1(kFrameEditor), {});
}

bool TaskDispatch::readyForTransfer(CUpDownLoad &transfer)
{
    if (m_probe.findPhone(ProbeFor::Transfer, &transfer) >= 0)
        return true;
    // A standard phone on the cable answers, but not the transfer commands. Its text is newer than
    // the packs: one placed by hand may lack it.
    inform(m_probe.standardPhoneFound() ? m_texts.textOrBuiltIn(kTextNoFileTransfer)
                                        : m_texts.text(kTextConnectFailed));
    return false;
}

} // namespace talvane::hub
