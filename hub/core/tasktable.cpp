#include "hub/core/tasktable.h"

#include "hub/core/hubpaths.h"
#include "platform/desktop.h"
#include "platform/processstarter.h"

namespace talvane::hub {

namespace {

struct TaskEntry
{
    int panelId;
    const char *launchName;
    HubTask task;
};

constexpr TaskEntry kTasks[] = {
    {kTaskPanelId, "Manager", HubTask::MediaManager},
    {kTaskPanelId, "PhotoLab", HubTask::PhotoMenu},
    {kTaskPanelId, "PIM", HubTask::Sync},
    {kTaskPanelId, "MMS", HubTask::Sms},
    {kTaskPanelId, "Animation", HubTask::Animation},
    {kTaskPanelId, "Ring", HubTask::Ring},
    {kTaskPanelId, "Java", HubTask::Java},
    {kTaskPanelId, "Backup", HubTask::BackupMenu},
    {kSystemBarId, "Close", HubTask::Close},
    {kSystemBarId, "Min", HubTask::Minimise},
    {kSystemBarId, "Help", HubTask::Help},
};

} // namespace

std::optional<HubTask> matchTask(int panelId, const QByteArray &launchName)
{
    for (const TaskEntry &e : kTasks) {
        if (e.panelId == panelId && launchName == e.launchName)
            return e.task;
    }
    return std::nullopt;
}

int animationGuideTask(const PhoneModel &model)
{
    return model.animationFlag ? kGuideAnimationPlus : kGuideAnimation;
}

bool startProgram(const QString &fileName, const QStringList &arguments)
{
    return platform::startProgram(programDir() + fileName, arguments);
}

QString helpPage()
{
    return programFile(QStringLiteral("Help/index.htm"));
}

bool openHelpPage()
{
    return platform::openDocument(helpPage());
}

QPoint popupMenuPoint(const QRect &buttonOnScreen)
{
    const QPoint centre(buttonOnScreen.left() + buttonOnScreen.width() / 2,
                        buttonOnScreen.top() + buttonOnScreen.height() / 2);
    return centre + QPoint(35, 15);
}

} // namespace talvane::hub
