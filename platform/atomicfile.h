#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace talvane::platform {

struct FileResult
{
    bool ok = false;
    QString error; // what went wrong, for the log
    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `data` so that a crash at any moment leaves either the old
// file or the new one: the data goes to a temporary file in the same folder, is flushed to
// disk, keeps the old file's permissions and replaces it by rename. A symbolic link is
// followed, so the file it points to is replaced and the link stays. A new file gets
// `newFileMode` when one is given (e.g. 0600 for private data), else 0666 less the umask.
FileResult writeFileAtomically(const QString &path, const QByteArray &data, int newFileMode = -1);
// Creates a new file at `path` the same crash-safe way, but never replaces anything: when the name
// is taken (by a file, a folder or a link) it fails and leaves what is there untouched.
FileResult createFileAtomically(const QString &path, const QByteArray &data, int newFileMode = -1);

// The whole content of a regular file of at most `maxBytes`; nothing for a missing or
// unreadable file, a folder, a device or pipe (never blocks), or a larger file.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes = qint64(64) << 20);

} // namespace talvane::platform
