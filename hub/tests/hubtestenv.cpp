#include "hub/tests/hubtestenv.h"

#include "platform/paths.h"
#include "platform/serialport.h"
#include "platform/usbserial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace talvane::hub::tests {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

HubTestEnv::HubTestEnv()
{
    if (!m_dir.isValid())
        return;
    for (const char *name : {"home", "config", "data", "runtime", "by-id", "program"})
        QDir().mkpath(m_dir.filePath(QString::fromLatin1(name)));
    QFile::setPermissions(m_dir.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(m_dir.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.filePath("runtime")));
    QLoggingCategory::setFilterRules(QStringLiteral("talvane.platform.serial.warning=false"));

    // The shipped files the windows read; pictures and folders are shared with the staged program
    // directory, the files the hub writes are its own.
    const QString stage = QStringLiteral(TALVANE_STAGE_DIR "/");
    const QString program = programDir();
    bool ok = true;
    for (const char *shared : {"skin", "Help", "My Favorite"})
        ok = ok && QFile::link(stage + shared, program + shared);
    for (const char *copied : {"Panel.ini", "SystemBar.ini"})
        ok = ok && QFile::copy(stage + copied, program + copied);
    platform::setProgramDir(program);
    platform::setUsbSerialFolder(m_dir.filePath("by-id"));
    for (int n = 1; n <= 16; ++n)
        ok = ok && platform::setComPortLink(n, m_dir.filePath("no-such-device"));
    m_valid = ok;
}

HubTestEnv::~HubTestEnv()
{
    m_handsets.clear();
    platform::setUsbSerialFolder(QString());
    platform::setProgramDir(QString());
}

void HubTestEnv::writePortIni(const QByteArray &content)
{
    writeFile(programDir() + "Port.ini", content);
}

QByteArray HubTestEnv::portIni() const
{
    return readFile(programDir() + "Port.ini");
}

emulator::HandsetEmulator *HubTestEnv::handset(int port, emulator::EmulatorOptions options,
                                               std::optional<emulator::HandsetState> state)
{
    auto h = std::make_unique<emulator::HandsetEmulator>(options);
    if (state)
        h->setState(*state);
    if (const auto started = h->start(); !started || (port > 0 && !h->linkComPort(port))) {
        qWarning() << "handset emulator:" << started.error();
        return nullptr;
    }
    m_handsets.push_back(std::move(h));
    return m_handsets.back().get();
}

} // namespace talvane::hub::tests
