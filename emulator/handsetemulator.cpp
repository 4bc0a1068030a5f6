#include "emulator/handsetemulator.h"

#include "emulator/handsetsession.h"
#include "emulator/logging.h"
#include "platform/serialport.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace talvane::emulator {

HandsetEmulator::HandsetEmulator(EmulatorOptions options) : m_options(std::move(options)) {}

HandsetEmulator::~HandsetEmulator()
{
    stop();
}

void HandsetEmulator::addExtension(std::shared_ptr<EmulatorExtension> extension)
{
    m_extensions.push_back(std::move(extension));
}

Result<void> HandsetEmulator::start()
{
    if (m_thread.joinable())
        return {};
    if (!m_stateGiven) {
        if (m_options.statePath.isEmpty()) {
            m_state = HandsetState::empty();
        } else {
            auto loaded = HandsetState::load(m_options.statePath);
            if (!loaded)
                return failure(QStringLiteral("%1: %2").arg(m_options.statePath, loaded.error()));
            m_state = std::move(*loaded);
        }
    }
    if (!m_options.model.isEmpty())
        m_state.model = m_options.model;
    if (m_options.builtInExtensions && !m_options.standard)
        registerBuiltInExtensions(*this);

    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return failure(QStringLiteral("cannot open a pseudo-terminal"));
    m_devicePath = QString::fromLocal8Bit(::ptsname(m_master));
    dropStaleComLinks();
    // The handset keeps its own end open, so the terminal lives on while the PC closes and
    // reopens the port; raw from the start, so nothing is echoed before the PC sets it up.
    m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_slave >= 0) {
        termios tio{};
        if (::tcgetattr(m_slave, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_slave, TCSANOW, &tio);
        }
    }
    m_line = std::make_unique<EmulatorLine>(m_master, m_options.baud, m_options.faults);
    m_thread = std::thread([this] { serve(); });
    return {};
}

namespace {

// Whether a link was made before the terminal it leads to was opened: then it was made for an
// earlier terminal of that number, which is gone.
bool olderThanItsTerminal(const QString &link, const QString &terminal)
{
    struct stat l, t;
    if (::lstat(QFile::encodeName(link).constData(), &l) != 0 ||
        ::stat(QFile::encodeName(terminal).constData(), &t) != 0)
        return false;
    return std::tie(l.st_mtim.tv_sec, l.st_mtim.tv_nsec) < std::tie(t.st_ctim.tv_sec, t.st_ctim.tv_nsec);
}

} // namespace

void HandsetEmulator::dropStaleComLinks()
{
    const QDir folder(platform::comPortLinkFolder());
    for (const QFileInfo &link : folder.entryInfoList({QStringLiteral("COM*")}, QDir::System | QDir::Files)) {
        if (!link.isSymLink())
            continue;
        const QString target = link.symLinkTarget();
        if (target.startsWith(QLatin1String("/dev/pts/")) &&
            (target == m_devicePath || !QFileInfo::exists(target) ||
             olderThanItsTerminal(link.filePath(), target)))
            QFile::remove(link.filePath());
    }
}

void HandsetEmulator::serve()
{
    HandsetSession session(*this, *m_line);
    char buffer[4096];
    while (!m_line->stopped()) {
        const ssize_t n = m_line->read(buffer, sizeof buffer, 200);
        if (n < 0)
            break;
        if (n > 0)
            session.feed(QByteArray(buffer, n));
        if (m_line->isCut())
            break;
    }
    if (m_line->isCut()) {
        // Bytes already on the wire still arrive: wait (briefly) until the PC has read them, since a
        // hang-up throws away what it has not. Then closing the terminal's ends makes the PC's reads
        // fail as on an unplugged cable.
        // The terminal moves written bytes across a moment later, so the count is read after that.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < 200 && m_slave >= 0 && !m_line->stopped(); ++i) {
            int pending = 0;
            if (::ioctl(m_slave, FIONREAD, &pending) != 0 || pending == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(m_master);
        m_master = -1;
        if (m_slave >= 0) {
            ::close(m_slave);
            m_slave = -1;
        }
    }
}

void HandsetEmulator::stop()
{
    if (m_line)
        m_line->stop();
    if (m_thread.joinable()) {
        m_thread.join();
        (void)saveState(); // a failure is logged
    }
    for (int n : m_linkedPorts)
        platform::removeComPortLink(n, m_devicePath);
    m_linkedPorts.clear();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

bool HandsetEmulator::linkComPort(int n)
{
    if (m_devicePath.isEmpty() || !platform::setComPortLink(n, m_devicePath))
        return false;
    m_linkedPorts.push_back(n);
    return true;
}

HandsetState HandsetEmulator::state() const
{
    std::lock_guard lock(m_stateMutex);
    return m_state;
}

void HandsetEmulator::setState(const HandsetState &state)
{
    {
        std::lock_guard lock(m_stateMutex);
        m_state = state;
        if (const auto normal = m_state.normalise(); !normal)
            qCWarning(lcEmulator) << "state not usable:" << normal.error();
        m_stateGiven = true;
    }
    if (m_thread.joinable())
        (void)saveState(); // a failure is logged
}

void HandsetEmulator::updateState(const std::function<void(HandsetState &)> &change)
{
    {
        std::lock_guard lock(m_stateMutex);
        change(m_state);
    }
    (void)saveState(); // a failure is logged
}

Result<void> HandsetEmulator::saveState()
{
    return save(state());
}

Result<void> HandsetEmulator::save(const HandsetState &state)
{
    if (m_options.statePath.isEmpty())
        return {};
    auto saved = state.save(m_options.statePath);
    if (!saved)
        qCWarning(lcEmulator) << "cannot save the state:" << saved.error();
    return saved;
}

void HandsetEmulator::setFaults(const LineFaults &faults)
{
    if (m_line)
        m_line->setFaults(faults);
    m_options.faults = faults;
}

qint64 HandsetEmulator::bytesSent() const
{
    return m_line ? m_line->bytesSent() : 0;
}

qint64 HandsetEmulator::bytesReceived() const
{
    return m_line ? m_line->bytesReceived() : 0;
}

bool HandsetEmulator::isCut() const
{
    return m_line && m_line->isCut();
}

} // namespace talvane::emulator
