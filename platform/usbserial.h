#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace talvane::platform {

// A handset on a USB cable (or a USB serial adapter) shows up as /dev/ttyACM* or /dev/ttyUSB*, and
// the system names each one present by a stable entry in /dev/serial/by-id/. The programs reach
// such a device through a COM number like any other port (see serialport.h).

// The entries present, as paths inside the folder, in name order; empty when there are none.
QStringList usbSerialDevices();
// The folder looked in; tests point it at a folder of their own, an empty text restores the system's.
QString usbSerialFolder();
void setUsbSerialFolder(const QString &dir);

// A COM number for `device`: the lowest number from `from` to 255 whose link already leads to it
// (created false), else the lowest number from `from` up with no link, linked to it now (created
// true). Nothing when every number is taken or no link can be made.
struct ComPortLink
{
    int port = 0;
    bool created = false;
};
std::optional<ComPortLink> comPortForDevice(const QString &device, int from);
// Removes COM port n's link; true when it was there and is gone.
bool unlinkComPort(int n);

} // namespace talvane::platform
