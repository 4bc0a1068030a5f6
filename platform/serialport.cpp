#include "platform/serialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSerial, "talvane.platform.serial")

namespace talvane::platform {

namespace {

QString configHome()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base;
}

int remainingMs(std::chrono::steady_clock::time_point deadline)
{
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

} // namespace

QString comPortLinkFolder()
{
    return configHome() + QStringLiteral("/Talvane/ports");
}

QString comPortLinkPath(int n)
{
    return comPortLinkFolder() + QStringLiteral("/COM%1").arg(n);
}

void removeComPortLink(int n, const QString &device)
{
    const QString link = comPortLinkPath(n);
    const QFileInfo info(link);
    if (info.isSymLink() && info.symLinkTarget() == QFileInfo(device).absoluteFilePath())
        QFile::remove(link);
}

std::optional<QString> comPortDevice(int n)
{
    if (n < 1)
        return std::nullopt;
    const QString link = comPortLinkPath(n);
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
        return link;
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

bool setComPortLink(int n, const QString &device)
{
    if (n < 1)
        return false;
    const QString link = comPortLinkPath(n);
    if (!QDir().mkpath(QFileInfo(link).path()))
        return false;
    // Made beside the final name and renamed over it, so a reader never sees no link at all.
    const QString temp = link + QStringLiteral(".new");
    QFile::remove(temp);
    if (::symlink(QFile::encodeName(device).constData(), QFile::encodeName(temp).constData()) != 0)
        return false;
    return ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(link).constData()) == 0;
}

std::optional<unsigned> SerialPort::speedConstant(int baud)
{
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return std::nullopt;
    }
}

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    close();
}

SerialPort::SerialPort(SerialPort &&other) noexcept : m_fd(other.m_fd), m_saved(std::move(other.m_saved))
{
    other.m_fd = -1;
}

SerialPort &SerialPort::operator=(SerialPort &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_saved = std::move(other.m_saved);
        other.m_fd = -1;
    }
    return *this;
}

Result<void> SerialPort::openCom(int n, int baud)
{
    const auto device = comPortDevice(n);
    if (!device)
        return failure(QStringLiteral("COM%1 names no port").arg(n));
    return openAs(*device, baud, QStringLiteral("COM%1").arg(n));
}

Result<void> SerialPort::open(const QString &device, int baud)
{
    return openAs(device, baud, device);
}

Result<void> SerialPort::openAs(const QString &device, int baud, const QString &name)
{
    close();
    auto fail = [&](const QString &why) {
        qCWarning(lcSerial).noquote() << why << '(' << device << ')';
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        return failure(why);
    };
    const auto speed = speedConstant(baud);
    if (!speed)
        return fail(QStringLiteral("%1: unsupported speed %2").arg(name).arg(baud));
    m_fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        if (errno == EBUSY)
            return fail(QStringLiteral("%1 is in use by another program").arg(name));
        return fail(QStringLiteral("%1 cannot be opened: %2")
                        .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // TIOCEXCL keeps other openers out; the lock also holds against privileged ones that cooperate.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        return fail(QStringLiteral("%1 is in use by another program").arg(name));
    if (::ioctl(m_fd, TIOCEXCL) != 0)
        return fail(QStringLiteral("%1 cannot be taken exclusively").arg(name));
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
        return fail(QStringLiteral("%1 is not a serial line").arg(name));
    auto saved = std::make_unique<termios>(tio);
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, *speed);
    ::cfsetospeed(&tio, *speed);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return fail(QStringLiteral("%1: cannot set the line's mode").arg(name));
    m_saved = std::move(saved);
    ::tcflush(m_fd, TCIOFLUSH);
    return {};
}

void SerialPort::close()
{
    if (m_fd >= 0) {
        if (m_saved)
            ::tcsetattr(m_fd, TCSANOW, m_saved.get());
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
    }
    m_saved.reset();
}

ssize_t SerialPort::read(void *buffer, size_t size, int timeoutMs)
{
    if (m_fd < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd pfd{m_fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, remainingMs(deadline));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            return 0;
        if (pfd.revents & POLLIN) {
            const ssize_t n = ::read(m_fd, buffer, size);
            if (n > 0)
                return n;
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            return -1; // end of file or error: the other end has gone
        }
        if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
            return -1;
    }
}

bool SerialPort::writeAll(const void *data, size_t size, int timeoutMs)
{
    if (m_fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n > 0) {
            p += n;
            size -= size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd pfd{m_fd, POLLOUT, 0};
        const int left = remainingMs(deadline);
        if (left == 0)
            return false;
        if (::poll(&pfd, 1, left) < 0 && errno != EINTR)
            return false;
        if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))
            return false;
    }
    return true;
}

void SerialPort::discardInput()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIFLUSH);
}

} // namespace talvane::platform
