#pragma once

#include <QByteArray>
#include <QString>

namespace talvane::transferkit {

// Replaces the file at path with data so that a crash leaves either the old file or the
// complete new one: a temporary file in the same folder, flushed to disk, renamed over
// the target, and the folder flushed. On failure the temporary file is removed and the
// target is untouched. error (when given) says what went wrong.
bool saveFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace talvane::transferkit
