#pragma once

#include "lensroom/core/mediaentry.h"
#include "platform/result.h"

#include <QByteArray>
#include <atomic>
#include <functional>

namespace talvane::lensroom {

// How a file operation on one side ended.
enum class StoreStatus
{
    Done,
    Cancelled, // the cancel flag was seen; nothing of the file was kept
    Full,      // the side has no room for the file; nothing of it was kept
    Failed,    // anything else; `error` says what
};

struct StoreOutcome
{
    StoreStatus status = StoreStatus::Failed;
    QString error;    // one line, for the user and the log
    QString name;     // the name the file was stored under
    QByteArray bytes; // the content fetched
    bool ok() const { return status == StoreStatus::Done; }
};

// Bytes done and bytes in all of one file's transfer.
using ByteProgress = std::function<void(qint64 done, qint64 total)>;

// One side of the media manager: the PC's folders or the handset's. A folder is named as the side
// names it (a path on the PC, a folder name on the handset). Calls block and may run on a worker;
// one call at a time.
class MediaStore
{
public:
    virtual ~MediaStore() = default;

    virtual Result<MediaList> list(const QString &folder) = 0;
    // The whole content of one file.
    virtual StoreOutcome fetch(const QString &folder, const QString &name, const ByteProgress &progress,
                               const std::atomic<bool> &cancel) = 0;
    // Stores a new file under `name`, or under the first free name after it (freeName) when the name
    // is taken: nothing present is ever replaced, and a file is there whole or not at all.
    virtual StoreOutcome store(const QString &folder, const QString &name, const QByteArray &data,
                               const ByteProgress &progress, const std::atomic<bool> &cancel) = 0;
    virtual Result<void> remove(const QString &folder, const QString &name) = 0;
};

} // namespace talvane::lensroom
