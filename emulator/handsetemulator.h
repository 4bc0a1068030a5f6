#pragma once

#include "emulator/emulatorextension.h"
#include "emulator/emulatorline.h"
#include "emulator/handsetstate.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace talvane::emulator {

struct EmulatorOptions
{
    QString statePath; // empty: the state lives in memory only
    QString model;     // empty: the state's model
    int baud = 0;      // 0: unlimited
    LineFaults faults;
    bool builtInExtensions = true; // the extensions compiled into the emulator (file transfer)
};

// The handset on a pseudo-terminal. start() opens the terminal and serves it on a thread of its
// own; the PC side opens devicePath() (or the COM port linked to it) like any serial line.
class HandsetEmulator
{
public:
    explicit HandsetEmulator(EmulatorOptions options = {});
    ~HandsetEmulator();
    HandsetEmulator(const HandsetEmulator &) = delete;
    HandsetEmulator &operator=(const HandsetEmulator &) = delete;

    // Must come before start().
    void addExtension(std::shared_ptr<EmulatorExtension> extension);
    // Loads the state file (a missing one gives an empty handset) unless setState came first.
    bool start(QString *error = nullptr);
    // Ends serving and saves the state. Safe to call twice.
    void stop();

    QString devicePath() const { return m_devicePath; }
    // Makes $XDG_CONFIG_HOME/Talvane/ports/COM<n> point at the terminal.
    bool linkComPort(int n);

    // The state as it is now, and a way to change it between commands (saved afterwards).
    HandsetState state() const;
    void setState(const HandsetState &state);
    void updateState(const std::function<void(HandsetState &)> &change);

    void setFaults(const LineFaults &faults);
    qint64 bytesSent() const;
    qint64 bytesReceived() const;
    bool isCut() const;

    // For the session: saves the state file if there is one.
    bool saveState();

private:
    void serve();

    EmulatorOptions m_options;
    std::vector<std::shared_ptr<EmulatorExtension>> m_extensions;
    mutable std::mutex m_stateMutex;
    HandsetState m_state;
    bool m_stateGiven = false;
    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
    std::unique_ptr<EmulatorLine> m_line;
    std::thread m_thread;
    friend class HandsetSession;
};

// Registers the extensions compiled into this build (see emulator/CMakeLists.txt).
void registerBuiltInExtensions(HandsetEmulator &emulator);

} // namespace talvane::emulator
