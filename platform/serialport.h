#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <sys/types.h>

namespace talvane::platform {

// Where COM port n lives: the link $XDG_CONFIG_HOME/Talvane/ports/COM<n> when it exists, else
// /dev/ttyS<n-1>. Ports below 1 name nothing.
std::optional<QString> comPortDevice(int n);
// The link that names COM port n's device (whether or not it exists yet).
QString comPortLinkPath(int n);
// Points COM port n at a device (replacing an older link); false when the link cannot be made.
bool setComPortLink(int n, const QString &device);

// A serial line opened raw, 8N1, without flow control, held exclusively. Every read and write
// is bounded by a timeout, so a silent or unplugged line never blocks its caller for long.
class SerialPort
{
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;
    SerialPort(SerialPort &&other) noexcept;
    SerialPort &operator=(SerialPort &&other) noexcept;

    // Opens a device at a speed in bit/s. On failure the port stays closed and error says why.
    bool open(const QString &device, int baud, QString *error = nullptr);
    bool openCom(int n, int baud, QString *error = nullptr);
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
    int m_fd = -1;
};

} // namespace talvane::platform
