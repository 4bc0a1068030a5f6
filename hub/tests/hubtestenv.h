#pragma once

#include "emulator/handsetemulator.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace talvane::hub::tests {

// A private world for one test of the hub's windows: its own home, configuration, data and runtime
// folders, a program directory holding the shipped skin and settings files of the staged program
// directory, every COM port leading nowhere, no USB serial devices, and handset emulators on the
// ports a test asks for.
class HubTestEnv
{
public:
    HubTestEnv();
    ~HubTestEnv();
    HubTestEnv(const HubTestEnv &) = delete;
    HubTestEnv &operator=(const HubTestEnv &) = delete;

    bool valid() const { return m_valid; }
    QString programDir() const { return m_dir.filePath(QStringLiteral("program/")); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void writePortIni(const QByteArray &content);
    QByteArray portIni() const;

    // A handset on COM `port` (0: on no port, for a device path of its own).
    emulator::HandsetEmulator *handset(int port, emulator::EmulatorOptions options = {},
                                       std::optional<emulator::HandsetState> state = {});

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    std::vector<std::unique_ptr<emulator::HandsetEmulator>> m_handsets;
};

bool writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

} // namespace talvane::hub::tests
