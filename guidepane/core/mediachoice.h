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
    QString problem; // why the task cannot use it; empty when it can
    bool usable() const { return problem.isEmpty(); }
};

// The My Favorite folder of a task (Photo, Ring, Animation), ending with '/'; from the media
// tree's record the hub keeps, else the default place.
QString favoriteFolder(int task);

// The files of the task's My Favorite folder and its sub-folders (Sample), sorted by name, each
// with why the task cannot use it when it cannot.
std::vector<MediaCandidate> favoriteCandidates(int task);

// A file as the task sees it, with its problem filled in: "Sky.txt is no picture the handset
// shows.", "Tune.imy is no ring tone the handset plays.", "Cannot read Sky.jpg." ...
MediaCandidate inspectCandidate(int task, const QString &path);
// The same, as a failure with the problem when the task cannot use the file.
Result<MediaCandidate> checkCandidate(int task, const QString &path);

// Whether the desktop has a program for files of this MIME type (audio/midi ...): a handler named
// in mimeapps.list or an applications/mimeinfo.cache of the XDG folders.
bool desktopHandles(const QString &mimeType);

} // namespace talvane::guidepane
