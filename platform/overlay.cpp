#include "platform/overlay.h"

#include "platform/caselookup.h"
#include "platform/logging.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace talvane::platform {

QString overlayDir()
{
    return dataHome() + QStringLiteral("Talvane/program/");
}

bool isWritableDir(const QString &dir)
{
    static std::atomic<unsigned> counter{0};
    const QString probe = withTrailingSlash(dir) +
                          QStringLiteral(".talvane-probe-%1-%2").arg(::getpid()).arg(counter.fetch_add(1));
    const QByteArray name = QFile::encodeName(probe);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(name.constData());
    return true;
}

bool programDirWritable()
{
    // Checked first, so that not even the probe touches a packaged directory.
    const QString dir = programDir();
    if (QFileInfo::exists(dir + QLatin1String(kSystemInstallMarker)))
        return false;
    return isWritableDir(dir);
}

QString programFileForRead(const QString &name)
{
    if (!programDirWritable()) {
        if (auto inOverlay = findCaseInsensitive(overlayDir(), name))
            return *inOverlay;
    }
    return resolveCaseInsensitive(programDir(), name);
}

QString programFileForWrite(const QString &name)
{
    if (programDirWritable())
        return resolveCaseInsensitive(programDir(), name);
    const QString overlay = overlayDir();
    if (auto inOverlay = findCaseInsensitive(overlay, name))
        return *inOverlay;
    const QString target = resolveCaseInsensitive(overlay, name);
    // The shipped copy is the starting point of the overlay's. Both steps may fail (a full or
    // read-only home); the caller's write to the target then fails with its own reason, so they
    // are only logged here.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        qCWarning(lcPlatform) << "cannot make the overlay folder for" << target;
    if (auto shipped = findCaseInsensitive(programDir(), name); shipped && QFileInfo(*shipped).isFile()) {
        if (!QFile::copy(*shipped, target))
            qCWarning(lcPlatform) << "cannot copy the shipped" << *shipped << "into the overlay";
    }
    return target;
}

} // namespace talvane::platform
