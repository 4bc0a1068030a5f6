#pragma once

#include "lensroom/core/mediastore.h"

namespace talvane::lensroom {

// The PC's media folders: a folder is an absolute path. New files are written crash-safe and
// private (a temporary file renamed into place only once it is whole), never over a name present.
class PcStore : public MediaStore
{
public:
    Result<MediaList> list(const QString &folder) override;
    StoreOutcome fetch(const QString &folder, const QString &name, const ByteProgress &progress,
                       const std::atomic<bool> &cancel) override;
    StoreOutcome store(const QString &folder, const QString &name, const QByteArray &data,
                       const ByteProgress &progress, const std::atomic<bool> &cancel) override;
    Result<void> remove(const QString &folder, const QString &name) override;

    // Renames a file inside its folder; refused when the new name is taken or not a plain name.
    Result<void> rename(const QString &folder, const QString &from, const QString &to);

    // The largest file the manager copies (a media folder holds pictures and tones, not disc images).
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;
};

} // namespace talvane::lensroom
