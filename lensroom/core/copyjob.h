#pragma once

#include "lensroom/core/mediastore.h"

#include <QStringList>
#include <atomic>
#include <functional>

namespace talvane::skinkit {
class TextTable;
}

namespace talvane::lensroom {

// What a copy of several files came to.
struct CopyReport
{
    StoreStatus status = StoreStatus::Done; // of the first file that did not arrive, Done when all did
    QString error;                          // why, for the message to the user
    QStringList stored;                     // the names the copied files took, in order
    int requested = 0;
};

// Copies files from one side to another, one whole file at a time: each file is fetched whole and
// only then stored, so a cancel or a side that goes away leaves the files copied so far and never a
// part of one. Runs on whichever thread calls run(); cancel() may come from any thread.
class CopyJob
{
public:
    CopyJob(MediaStore &from, QString fromFolder, QStringList names, MediaStore &to, QString toFolder);

    // percent of the whole job (0 to 100) and the file being copied.
    using Progress = std::function<void(int percent, const QString &name)>;
    CopyReport run(const Progress &progress = {});

    void cancel() { m_cancel.store(true); }
    bool cancelled() const { return m_cancel.load(); }

private:
    MediaStore &m_from;
    QString m_fromFolder;
    QStringList m_names;
    MediaStore &m_to;
    QString m_toFolder;
    std::atomic<bool> m_cancel{false};
};

// The sentence the user reads when a copy ended early: what stopped it and how much arrived.
QString copyEndText(const CopyReport &report, const skinkit::TextTable &texts);

} // namespace talvane::lensroom
