#pragma once

#include "transferkit/mediainfo.h"

#include "platform/result.h"

#include <QString>
#include <vector>

namespace talvane::guidepane {

// A file the wizard offers or was given, with what its bytes say it is.
struct MediaCandidate
{
    QString path;
    QString name; // the file's name, for the caption
    transferkit::MediaInfo info;
    qint64 bytes = 0;
};

// The My Favorite folder of a task (Photo, Ring, Animation), ending with '/'; from the media
// tree's record the hub keeps, else the default place.
QString favoriteFolder(int task);

// The files of the task's My Favorite folder and its sub-folders (Sample) that the task can use,
// sorted by name.
std::vector<MediaCandidate> favoriteCandidates(int task);

// Whether the task can use a file, before going on: "<name> is no picture", "<name> is a still
// picture; the start-up animation needs an animated GIF", "cannot read <name>" ...
Result<MediaCandidate> checkCandidate(int task, const QString &path);

} // namespace talvane::guidepane
