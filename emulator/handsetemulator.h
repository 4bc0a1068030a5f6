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
    // A standard GSM phone instead of a handset of the family: only the 3GPP commands, with the
    // phone memory's messages and book beside the SIM's; no vendor commands and no extensions.
    bool standard = false;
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
    // COM links that a handset which died left behind are dropped: those that lead to a
    // pseudo-terminal which is gone, or to the one this handset has just been given.
    Result<void> start();
    // Ends serving, saves the state and removes the COM links it made. Safe to call twice.
    void stop();

    QString devicePath() const { return m_devicePath; }
    bool standard() const { return m_options.standard; }
    // Makes $XDG_CONFIG_HOME/Talvane/ports/COM<n> point at the terminal, until stop().
    bool linkComPort(int n);

    // The state as it is now, and a way to change it between commands (saved afterwards).
    HandsetState state() const;
    void setState(const HandsetState &state);
    void updateState(const std::function<void(HandsetState &)> &change);

    void setFaults(const LineFaults &faults);
    qint64 bytesSent() const;
    qint64 bytesReceived() const;
    bool isCut() const;

private:
    void serve();
    void dropStaleComLinks();
    // The one way the state file is written (when there is one); a failure is logged.
    Result<void> saveState();
    Result<void> save(const HandsetState &state);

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
    std::vector<int> m_linkedPorts;
    friend class HandsetSession;
};

// Registers the extensions compiled into this build (see emulator/CMakeLists.txt).
void registerBuiltInExtensions(HandsetEmulator &emulator);
// The handset's own command groups, in the order a session asks them; each session has its own,
// since they keep what the PC chose (the message store, the book).
std::vector<std::unique_ptr<CommandGroup>> makeCommandGroups();

} // namespace talvane::emulator
