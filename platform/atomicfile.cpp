#include "platform/atomicfile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::platform {

namespace {

QString errnoText(const char *what, const QString &path)
{
    return QStringLiteral("%1 %2: %3")
        .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

// The process umask, read without changing it (umask() would race with other threads).
mode_t currentUmask()
{
    FILE *f = std::fopen("/proc/self/status", "re");
    mode_t mask = 022;
    if (!f)
        return mask;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = mode_t(value);
            break;
        }
    }
    std::fclose(f);
    return mask;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Renames `from` to `to` unless `to` exists; a file system without the no-replace rename gets a
// hard link, which fails the same way on a taken name.
bool moveWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// Writes `data` to a temporary file beside `path`, flushed to disk, then puts it in place: by a
// rename over what is there, or (replace false) only while the name is free.
Result<void> writeThroughTemporary(const QString &path, const QByteArray &data, FileAccess access,
                                   bool replace)
{
    // The temporary file and the rename work on the name as given: a link there is replaced,
    // never followed.
    const QFileInfo info(path);
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
    struct stat st;
    const bool taken = ::lstat(targetName.constData(), &st) == 0;
    if (taken && !replace)
        return failure(QStringLiteral("%1 exists already").arg(path));
    // The name that a start after a crash recognises (leftovers.h, temporaryPatternFor).
    QByteArray tmpl = dir + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";

    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(errnoText("cannot create a temporary file for", path));
    const bool regularThere = taken && S_ISREG(st.st_mode);
    const mode_t mode = access == FileAccess::OwnerOnly ? mode_t(0600)
                        : regularThere                  ? (st.st_mode & 07777)
                                                        : (0666 & ~currentUmask());
    QString error;
    if (!writeAll(fd, data.constData(), data.size()))
        error = errnoText("cannot write", path);
    else if (::fchmod(fd, mode) != 0)
        error = errnoText("cannot set permissions of", path);
    else if (::fsync(fd) != 0)
        error = errnoText("cannot flush", path);
    if (::close(fd) != 0 && error.isEmpty())
        error = errnoText("cannot close", path);
    if (error.isEmpty() && replace && ::rename(tmpl.constData(), targetName.constData()) != 0)
        error = errnoText("cannot replace", path);
    if (error.isEmpty() && !replace && !moveWithoutReplacing(tmpl, targetName))
        error = errno == EEXIST ? QStringLiteral("%1 exists already").arg(path)
                                : errnoText("cannot create", path);
    if (!error.isEmpty()) {
        ::unlink(tmpl.constData());
        return failure(error);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace

Result<void> writeFileAtomically(const QString &path, const QByteArray &data, FileAccess access)
{
    return writeThroughTemporary(path, data, access, true);
}

Result<void> createFileAtomically(const QString &path, const QByteArray &data, FileAccess access)
{
    return writeThroughTemporary(path, data, access, false);
}

Result<void> renameWithoutReplacing(const QString &from, const QString &to)
{
    if (moveWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to)))
        return {};
    return failure(errno == EEXIST ? QStringLiteral("%1 exists already").arg(to)
                                   : errnoText("cannot rename", from));
}

Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(errnoText("cannot open", path));
    struct stat st;
    std::optional<Failure> refused;
    if (::fstat(fd, &st) != 0)
        refused = failure(errnoText("cannot inspect", path));
    else if (!S_ISREG(st.st_mode))
        refused = failure(QStringLiteral("%1 is no regular file").arg(path));
    else if (st.st_size > maxBytes)
        refused = failure(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes));
    if (refused) {
        ::close(fd);
        return *refused;
    }
    QByteArray data;
    data.resize(qsizetype(st.st_size));
    qint64 done = 0;
    while (done < st.st_size) {
        const ssize_t n = ::read(fd, data.data() + done, size_t(st.st_size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    data.truncate(qsizetype(done)); // a file that shrank while read
    return data;
}

} // namespace talvane::platform
