#include "platform/usbserial.h"

#include "platform/serialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace talvane::platform {

namespace {

const QString kSystemFolder = QStringLiteral("/dev/serial/by-id");
constexpr int kLastComPort = 255;

std::mutex g_folderMutex;
QString g_folder;

bool linkExists(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.exists();
}

} // namespace

QString usbSerialFolder()
{
    std::lock_guard lock(g_folderMutex);
    return g_folder.isEmpty() ? kSystemFolder : g_folder;
}

void setUsbSerialFolder(const QString &dir)
{
    std::lock_guard lock(g_folderMutex);
    g_folder = dir;
}

QStringList usbSerialDevices()
{
    const QDir dir(usbSerialFolder());
    QStringList devices;
    // The entries are links to the device nodes; a link whose device is gone is left out.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.exists())
            devices << entry.absoluteFilePath();
    }
    return devices;
}

std::optional<ComPortLink> comPortForDevice(const QString &device, int from)
{
    if (from < 1)
        from = 1;
    const QString wanted = QFileInfo(device).absoluteFilePath();
    int firstFree = 0;
    for (int n = from; n <= kLastComPort; ++n) {
        const QString link = comPortLinkPath(n);
        if (!linkExists(link)) {
            if (firstFree == 0)
                firstFree = n;
            continue;
        }
        const QFileInfo info(link);
        if (info.isSymLink() && QFileInfo(info.symLinkTarget()).absoluteFilePath() == wanted)
            return ComPortLink{n, false};
    }
    if (firstFree == 0 || !setComPortLink(firstFree, wanted))
        return std::nullopt;
    return ComPortLink{firstFree, true};
}

bool unlinkComPort(int n)
{
    if (n < 1)
        return false;
    const QString link = comPortLinkPath(n);
    return linkExists(link) && QFile::remove(link);
}

} // namespace talvane::platform
