#include "atomicfile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// Writes `data` to a temporary file beside `target`, flushed to disk, then puts it in place: by
// a rename over the old file, or (replace false) only when the name is free.
FileResult writeThroughTemporary(const QString &target, const QByteArray &data, int newFileMode, bool replace)
{
    FileResult result;
    const QFileInfo targetInfo(target);
    struct stat st;
    const QByteArray targetName = QFile::encodeName(target);
    if (!replace && ::lstat(targetName.constData(), &st) == 0) {
        result.error = QStringLiteral("%1 exists already").arg(target);
        return result;
    }
    const QByteArray dir = QFile::encodeName(targetInfo.absolutePath());
    QByteArray tmpl = dir + "/." + QFile::encodeName(targetInfo.fileName()) + ".XXXXXX";

    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = errnoText("cannot create a temporary file for", target);
        return result;
    }
    const mode_t mode = ::stat(targetName.constData(), &st) == 0 ? (st.st_mode & 07777)
                        : newFileMode >= 0                       ? mode_t(newFileMode & 07777)
                                                                 : (0666 & ~currentUmask());
    bool ok = writeAll(fd, data.constData(), data.size());
    if (!ok)
        result.error = errnoText("cannot write", target);
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        result.error = errnoText("cannot set permissions of", target);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        result.error = errnoText("cannot flush", target);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        result.error = errnoText("cannot close", target);
    }
    if (ok && replace && ::rename(tmpl.constData(), targetName.constData()) != 0) {
        ok = false;
        result.error = errnoText("cannot replace", target);
    }
    if (ok && !replace && !moveWithoutReplacing(tmpl, targetName)) {
        ok = false;
        result.error = errno == EEXIST ? QStringLiteral("%1 exists already").arg(target)
                                       : errnoText("cannot create", target);
    }
    if (!ok) {
        ::unlink(tmpl.constData());
        return result;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    result.ok = true;
    return result;
}

} // namespace

FileResult writeFileAtomically(const QString &path, const QByteArray &data, int newFileMode)
{
    QString target = path;
    QFileInfo info(path);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            target = linked;
    }
    return writeThroughTemporary(target, data, newFileMode, true);
}

FileResult createFileAtomically(const QString &path, const QByteArray &data, int newFileMode)
{
    return writeThroughTemporary(path, data, newFileMode, false);
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return std::nullopt;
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
