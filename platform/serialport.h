#pragma once

#include "platform/result.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <sys/types.h>

struct termios;

namespace talvane::platform {

// Where COM port n lives: the link $XDG_CONFIG_HOME/Talvane/ports/COM<n> when it exists, else
// /dev/ttyS<n-1>. Ports below 1 name nothing.
std::optional<QString> comPortDevice(int n);
// The link that names COM port n's device (whether or not it exists yet), in comPortLinkFolder().
QString comPortLinkPath(int n);
QString comPortLinkFolder();
// Points COM port n at a device (replacing an older link); false when the link cannot be made.
bool setComPortLink(int n, const QString &device);
// Removes COM port n's link if it still points at `device` (another may have taken it over).
void removeComPortLink(int n, const QString &device);

// A serial line opened raw, 8N1, without flow control, held exclusively. Every read and write
// is bounded by a timeout, so a silent or unplugged line never blocks its caller for long.
// Closing gives the terminal back with the settings it had when it was opened.
class SerialPort
{
public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;
    SerialPort(SerialPort &&other) noexcept;
    SerialPort &operator=(SerialPort &&other) noexcept;

    // Opens a device at a speed in bit/s. On failure the port stays closed and the text names the
    // device (or "COM<n>") and says why: "COM7 is in use by another program", ...
    Result<void> open(const QString &device, int baud);
    Result<void> openCom(int n, int baud);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // Reads what is there, waiting at most timeoutMs for the first byte. Returns the number of
    // bytes read, 0 when nothing came in time, -1 when the line failed or hung up.
    ssize_t read(void *buffer, size_t size, int timeoutMs);
    // Writes every byte within timeoutMs in total; false on a failed or stuck line.
    bool writeAll(const void *data, size_t size, int timeoutMs);
    // Throws away whatever has arrived and not been read.
    void discardInput();

    // The termios speed constant for a rate in bit/s, if the system has one.
    static std::optional<unsigned> speedConstant(int baud);

private:
    Result<void> openAs(const QString &device, int baud, const QString &name);

    int m_fd = -1;
    std::unique_ptr<termios> m_saved; // the terminal's settings before open
};

} // namespace talvane::platform
