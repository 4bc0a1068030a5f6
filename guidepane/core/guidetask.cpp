#include "guidepane/core/guidetask.h"

namespace talvane::guidepane {

namespace {

using transferkit::MediaRole;

// Folder kinds of the media tree.
constexpr int kPhoto = 2;
constexpr int kRing = 4;
constexpr int kAnimation = 8;

constexpr TaskRow kTasks[] = {
    {TaskMainWallpaper, MediaRole::MainWallpaper, "Pictures", kPhoto, false, false, "Main Wallpaper"},
    {TaskSubWallpaper, MediaRole::SubWallpaper, "Pictures", kPhoto, false, false, "Sub-Wallpaper"},
    {TaskStartupPicture, MediaRole::Startup, "Pictures", kAnimation, false, false, "Start-up Animation"},
    {TaskRingTone, MediaRole::RingTone, "Ringtones", kRing, true, false, "Ring Tones"},
    {TaskStartupAnimation, MediaRole::Startup, "Animations", kAnimation, false, true, "Start-up Animation"},
};

} // namespace

const TaskRow *taskRow(int task)
{
    for (const TaskRow &t : kTasks)
        if (t.task == task)
            return &t;
    return nullptr;
}

QString taskUseWords(int task)
{
    switch (task) {
    case TaskStartupPicture:
        return QStringLiteral("start-up picture");
    case TaskStartupAnimation:
        return QStringLiteral("start-up animation");
    default:
        break;
    }
    const TaskRow *t = taskRow(task);
    return t ? transferkit::roleWords(t->role) : QString();
}

QSize taskScreen(int task, int model)
{
    const TaskRow *t = taskRow(task);
    return t ? transferkit::roleScreen(transferkit::modelName(model), t->role) : QSize();
}

QStringList taskNameFilters(int task)
{
    const TaskRow *t = taskRow(task);
    if (!t)
        return {};
    if (t->sound)
        return {QStringLiteral("*.mid"), QStringLiteral("*.midi"), QStringLiteral("*.mp3"),
                QStringLiteral("*.amr"), QStringLiteral("*.wav")};
    if (t->animation)
        return {QStringLiteral("*.gif")};
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
            QStringLiteral("*.gif")};
}

} // namespace talvane::guidepane
