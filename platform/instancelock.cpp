#include "platform/instancelock.h"

#include "platform/logging.h"
#include "platform/paths.h"

#include <QDir>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace talvane::platform {

namespace {

// The locked file descriptor; kBusy when another holder has it; kNoLock when no lock file can be made.
constexpr int kBusy = -1;
constexpr int kNoLock = -2;

int tryLock(const QString &className)
{
    const QString path = InstanceLock::lockPath(className);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return kNoLock;
    // A look from another program (isHeld) takes the lock for a moment; only a lock that stays
    // taken over a few tries is held.
    constexpr int kTries = 10;
    for (int attempt = 1; ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++attempt) {
        if (attempt == kTries) {
            ::close(fd);
            return kBusy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    const int fd = tryLock(className);
    if (fd < 0)
        return fd == kBusy;
    ::close(fd);
    return false;
}

} // namespace talvane::platform
