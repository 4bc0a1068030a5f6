#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace talvane::platform {

// Who may read a file that writeFileAtomically writes.
enum class FileAccess
{
    KeepExisting, // a file replaced keeps its permissions; a new one gets 0666 less the umask
    OwnerOnly,    // 0600, whether the file is new or replaced (private data: backups, contacts)
};

// Replaces the file at `path` with `data` so that a crash at any moment leaves either the old
// file or the new one: the data goes to a temporary file in the same folder, is flushed to
// disk, and replaces the old file by rename; the folder is flushed too.
// A symbolic link at `path` is never followed: the link itself is replaced by the new file and
// whatever it pointed at stays as it was, so a link planted in a shared folder cannot send the
// data elsewhere. A replaced link counts as a new file for its permissions.
Result<void> writeFileAtomically(const QString &path, const QByteArray &data,
                                 FileAccess access = FileAccess::KeepExisting);
// Creates a new file at `path` the same crash-safe way, but never replaces anything: when the name
// is taken (by a file, a folder or a link, even a dangling one) it fails and leaves what is there
// untouched.
Result<void> createFileAtomically(const QString &path, const QByteArray &data,
                                  FileAccess access = FileAccess::KeepExisting);

// Gives the file (or link) at `from` the name `to`, unless that name is taken: then it fails and
// both stay as they are.
Result<void> renameWithoutReplacing(const QString &from, const QString &to);

// The whole content of a regular file of at most `maxBytes`; a failure saying why for a missing or
// unreadable file, a folder, a device or pipe (never blocks), or a larger file.
Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes = qint64(64) << 20);

} // namespace talvane::platform
