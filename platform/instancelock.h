#pragma once

#include <QString>
#include <optional>

namespace talvane::platform {

// The single-instance marker of a program: a per-user lock file
// $XDG_RUNTIME_DIR/Talvane/<class name>.lock write-locked for the life of its holder (the
// system releases it when the process dies). "A window of that class exists" means the lock
// cannot be taken.
class InstanceLock
{
public:
    ~InstanceLock();
    InstanceLock(InstanceLock &&other) noexcept;
    InstanceLock &operator=(InstanceLock &&other) noexcept;
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock; nothing when someone holds it already. When no lock file can be made at
    // all the program runs unguarded: the result then holds nothing.
    static std::optional<InstanceLock> acquire(const QString &className);
    bool holds() const { return m_fd >= 0; }
    // Whether someone holds the lock now; asking never takes it.
    static bool isHeld(const QString &className);
    static QString lockPath(const QString &className);

    void release();

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace talvane::platform
