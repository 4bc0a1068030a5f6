#include "platform/instancelock.h"

#include "platform/logging.h"
#include "platform/paths.h"

#include <QDir>
#include <fcntl.h>
#include <unistd.h>

namespace talvane::platform {

namespace {

// The locked file descriptor; kBusy when another holder has it; kNoLock when no lock file can be made.
constexpr int kBusy = -1;
constexpr int kNoLock = -2;

int openLockFile(const QString &className)
{
    const QString path = InstanceLock::lockPath(className);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Open-file-description locks: held until the last descriptor of the open file goes, so a
// program that dies releases its lock, and another program can ask about the lock without
// taking it, which would make a program starting at that moment believe it is the second one.
struct flock wholeFile(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

int tryLock(const QString &className)
{
    const int fd = openLockFile(className);
    if (fd < 0)
        return kNoLock;
    struct flock range = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        ::close(fd);
        return kBusy;
    }
    return fd;
}

} // namespace

QString InstanceLock::lockPath(const QString &className)
{
    QString name = className;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return runtimeDir() + QStringLiteral("Talvane/") + name + QStringLiteral(".lock");
}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::InstanceLock(InstanceLock &&other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

InstanceLock &InstanceLock::operator=(InstanceLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void InstanceLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::optional<InstanceLock> InstanceLock::acquire(const QString &className)
{
    const int fd = tryLock(className);
    if (fd == kBusy)
        return std::nullopt;
    if (fd == kNoLock)
        qCWarning(lcPlatform) << "no lock file for" << className
                              << "- running without a single-instance lock";
    return InstanceLock(fd < 0 ? -1 : fd);
}

bool InstanceLock::isHeld(const QString &className)
{
    const int fd = openLockFile(className);
    if (fd < 0)
        return false;
    struct flock range = wholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace talvane::platform
