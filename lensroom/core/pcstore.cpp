#include "lensroom/core/pcstore.h"

#include "lensroom/core/freename.h"
#include "lensroom/core/logging.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvane::lensroom {

namespace {

QString pathIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool nameTaken(const QString &folder, const QString &name)
{
    struct stat st;
    // lstat: a dangling link holds its name too.
    return ::lstat(QFile::encodeName(pathIn(folder, name)).constData(), &st) == 0;
}

StoreOutcome failed(QString error)
{
    StoreOutcome out;
    out.status = StoreStatus::Failed;
    out.error = std::move(error);
    return out;
}

} // namespace

Result<MediaList> PcStore::list(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return failure(QStringLiteral("the folder %1 does not exist").arg(folder));
    MediaList entries;
    // Hidden files are left out: they are no media, and the writer's temporary files are hidden.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files)
        entries.push_back({info.fileName(), info.size(), info.lastModified(), mediaKindOf(info.fileName())});
    return entries;
}

StoreOutcome PcStore::fetch(const QString &folder, const QString &name, const ByteProgress &progress,
                            const std::atomic<bool> &cancel)
{
    if (cancel.load()) {
        StoreOutcome out;
        out.status = StoreStatus::Cancelled;
        return out;
    }
    const QString path = pathIn(folder, name);
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxFileBytes)
        return failed(QStringLiteral("%1 is larger than %2").arg(name, sizeText(kMaxFileBytes)));
    Result<QByteArray> data = platform::readRegularFile(path, kMaxFileBytes);
    if (!data)
        return failed(QStringLiteral("%1 cannot be read").arg(name));
    if (progress)
        progress(data->size(), data->size());
    StoreOutcome out;
    out.status = StoreStatus::Done;
    out.name = name;
    out.bytes = std::move(*data);
    return out;
}

StoreOutcome PcStore::store(const QString &folder, const QString &name, const QByteArray &data,
                            const ByteProgress &progress, const std::atomic<bool> &cancel)
{
    if (!isPlainFileName(name))
        return failed(QStringLiteral("\"%1\" is no file name").arg(name));
    if (!QFileInfo(folder).isDir())
        return failed(QStringLiteral("the folder %1 does not exist").arg(folder));
    // A name can be taken between the look and the write; the write never replaces, so it is
    // tried again under the next free name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (cancel.load()) {
            StoreOutcome out;
            out.status = StoreStatus::Cancelled;
            return out;
        }
        const QString chosen = freeName(name, [&](const QString &n) { return nameTaken(folder, n); });
        const Result<void> written =
            platform::createFileAtomically(pathIn(folder, chosen), data, platform::FileAccess::OwnerOnly);
        if (written) {
            if (progress)
                progress(data.size(), data.size());
            StoreOutcome out;
            out.status = StoreStatus::Done;
            out.name = chosen;
            return out;
        }
        if (!nameTaken(folder, chosen)) {
            qCWarning(lcLensRoom) << "writing" << chosen << "failed:" << written.error();
            const bool full = written.error().contains(QLatin1String("space"), Qt::CaseInsensitive);
            StoreOutcome out =
                failed(QStringLiteral("%1 cannot be written: %2").arg(chosen, written.error()));
            if (full)
                out.status = StoreStatus::Full;
            return out;
        }
    }
    return failed(QStringLiteral("no free name for %1").arg(name));
}

Result<void> PcStore::remove(const QString &folder, const QString &name)
{
    if (!isPlainFileName(name))
        return failure(QStringLiteral("\"%1\" is no file name").arg(name));
    const QByteArray path = QFile::encodeName(pathIn(folder, name));
    if (::unlink(path.constData()) != 0)
        return failure(QStringLiteral("%1 cannot be deleted: %2")
                           .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    return {};
}

Result<void> PcStore::rename(const QString &folder, const QString &from, const QString &to)
{
    if (!isPlainFileName(from) || !isPlainFileName(to))
        return failure(QStringLiteral("\"%1\" is no file name").arg(isPlainFileName(from) ? to : from));
    if (from == to)
        return {};
    const QByteArray source = QFile::encodeName(pathIn(folder, from));
    const QByteArray target = QFile::encodeName(pathIn(folder, to));
    // renameat2 with RENAME_NOREPLACE refuses a taken name in one step, so nothing is replaced even
    // when another program makes the name meanwhile.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST)
        return failure(QStringLiteral("a file named %1 is there already").arg(to));
    return failure(
        QStringLiteral("%1 cannot be renamed: %2").arg(from, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace talvane::lensroom
