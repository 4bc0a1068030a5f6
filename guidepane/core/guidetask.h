#pragma once

#include "transferkit/mediarole.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace talvane::guidepane {

// The wizard tasks the hub starts, by their numbers.
enum GuideTask
{
    TaskMainWallpaper = 1,
    TaskSubWallpaper = 2,
    TaskStartupPicture = 5, // models that show a still picture when switched on
    TaskRingTone = 6,
    TaskStartupAnimation = 10, // models that play an animation when switched on
};

// What a task puts where: the role it fills, the handset folder the file goes into, and the My
// Favorite folder its choices come from (a folder kind of the media tree: 2 Photo, 4 Ring,
// 8 Animation).
struct TaskRow
{
    int task;
    transferkit::MediaRole role;
    const char *handsetFolder; // Pictures, Ringtones, Animations
    int favoriteKind;
    bool sound;     // a ring tone: no fitting, sent as it is
    bool animation; // frames are kept (task 10); otherwise a still picture is made
    const char *title;
};

// What the task makes of its file, for people: "main wallpaper", "sub-wallpaper", "start-up
// picture", "ring tone", "start-up animation".
QString taskUseWords(int task);

// What a task number does (its title, handset folder, role and kind of file); nullptr for a
// number that is no task.
const TaskRow *taskRow(int task);

// The screen the task's picture fills on a model ([Port] module index); invalid for ring tones.
QSize taskScreen(int task, int model);

// The file-name filters of what the task can take, for the choice and the "Other file..." dialog:
// "*.jpg *.jpeg *.png *.gif" (pictures), "*.gif" (animations), "*.mid *.midi *.mp3 *.amr *.wav".
QStringList taskNameFilters(int task);

} // namespace talvane::guidepane
