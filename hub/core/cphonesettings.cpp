#include "hub/core/cphonesettings.h"

#include "hub/core/hubpaths.h"
#include "hub/core/logging.h"
#include "hub/core/standardphone.h"
#include "platform/usbserial.h"
#include "skinkit/inifile.h"
#include "skinkit/settings.h"
#include "transferkit/updownload.h"

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace talvane::hub {

namespace {

bool answers(CUpDownLoad &transfer, int port)
{
    transfer.SetConnectPort(unsigned(port));
    return transfer.ATInit() == 1;
}

void writeComPort(int port)
{
    if (const auto written = skinkit::iniWrite(portIniForWrite(), "Port", "Com", QByteArray::number(port));
        !written)
        qCWarning(lcHub) << "cannot write the COM port to Port.ini:" << written.error();
}

// A phone on a USB cable is never one of the numbered ports: each USB serial device present gets a
// COM number of its own (the lowest free from 17 up), so that every program of the suite reaches it
// through Port.ini like any other. The first where `answers` holds keeps its number; -1 when none.
int firstUsbPortAnswering(const std::function<bool(int port)> &answers, const char *what)
{
    for (const QString &device : platform::usbSerialDevices()) {
        const auto link = platform::comPortForDevice(device, CPhoneSettings::kFirstUsbPort);
        if (!link)
            continue;
        if (answers(link->port)) {
            qCInfo(lcHub) << what << "found on" << device << "as COM" << link->port;
            return link->port;
        }
        if (link->created)
            platform::unlinkComPort(link->port);
    }
    return -1;
}

} // namespace

int CPhoneSettings::currentModel()
{
    const int module = skinkit::settingInt(portIniForRead(), "Port", "module").value_or(kDefaultModel);
    m_model = module >= 0 && module < int(phoneModels().size()) ? module : kDefaultModel;
    return m_model;
}

void CPhoneSettings::setCurrentModel(int index)
{
    m_model = index;
    if (const auto written =
            skinkit::iniWrite(portIniForWrite(), "Port", "module", QByteArray::number(index));
        !written)
        qCWarning(lcHub) << "cannot write the model to Port.ini:" << written.error();
}

int CPhoneSettings::probePhonePort(CUpDownLoad *transfer, ProbeFor use)
{
    int port = -1;
    if (transfer) {
        port = probe(*transfer);
    } else {
        CUpDownLoad temporary;
        port = probe(temporary);
    }
    if (port > 0 || use == ProbeFor::Transfer)
        return port;
    return standardPhonePort(true);
}

bool CPhoneSettings::standardPhoneFound()
{
    return standardPhonePort(false) > 0;
}

int CPhoneSettings::standardPhonePort(bool writeFound)
{
    const int configured = skinkit::configuredComPort().value_or(0);
    // All ports are asked at once, as in the search for the handset, so silent ones cost one wait.
    std::vector<int> ports;
    if (configured > 0)
        ports.push_back(configured);
    for (int port = kFirstScannedPort; port <= kLastScannedPort; ++port)
        if (port != configured)
            ports.push_back(port);
    std::vector<std::future<bool>> answered;
    for (int port : ports)
        answered.push_back(std::async(std::launch::async, [port] { return standardPhoneAnswers(port); }));
    int found = -1;
    for (size_t i = 0; i < ports.size(); ++i)
        if (answered[i].get() && found < 0)
            found = ports[i];
    if (found < 0)
        found = firstUsbPortAnswering([](int port) { return standardPhoneAnswers(port); }, "standard phone");
    if (found > 0 && writeFound && found != configured)
        writeComPort(found);
    return found;
}

int CPhoneSettings::probe(CUpDownLoad &transfer)
{
    // The configured port, then COM2 to COM16: the search handset-transfer makes, with its waits.
    // Without a configured port the scan starts at once.
    const int configured = skinkit::configuredComPort().value_or(0);
    if (const int port = transferkit::probeHandsetPort(transfer, configured); port > 0) {
        if (port != configured)
            writeComPort(port);
        return port;
    }

    const int usbPort = firstUsbPortAnswering([&](int port) { return answers(transfer, port); }, "handset");
    if (usbPort > 0)
        writeComPort(usbPort);
    return usbPort;
}

} // namespace talvane::hub
