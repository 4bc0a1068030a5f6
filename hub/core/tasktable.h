#pragma once

#include "hub/core/panellistener.h"
#include "hub/core/phonemodel.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace talvane::hub {

// What a click on a panel button asks the hub to do.
enum class HubTask
{
    MediaManager, // start the media manager and close the hub
    PhotoMenu,    // the photo popup menu
    Sync,         // start the contacts and calendar sync program
    Sms,          // start the SMS manager
    Animation,    // the start-up animation wizard
    Ring,         // the ring tone wizard
    Java,         // choose a Java application and upload it
    BackupMenu,   // the backup popup menu
    Close,
    Minimise,
    Help,
};

// The task of a request: the first entry whose panel and launch name (byte for byte, case
// matters) are equal; nothing for a request that matches no entry.
std::optional<HubTask> matchTask(int panelId, const QByteArray &launchName);

// Commands of the hub's popup menus, and those it takes from elsewhere.
enum HubCommand
{
    kCmdMms = 32002,
    kCmdMainWallpaper = 32003,
    kCmdSubWallpaper = 32004,
    kCmdSubWallpaperToo = 32005,
    kCmdRestore = 32006,
    kCmdSms = 32007,
    kCmdFrameEditor = 32780,
    kCmdBackupAll = 32781,
    kCmdBackupContacts = 32782,
};

// The task wizard's task numbers.
enum GuideTask
{
    kGuideMainWallpaper = 1,
    kGuideSubWallpaper = 2,
    kGuideAnimation = 5,
    kGuideRing = 6,
    kGuideAnimationPlus = 10,
};
int animationGuideTask(const PhoneModel &model);

// The sibling programs the hub starts from its program directory.
inline constexpr char kMediaManager[] = "LensRoom";
inline constexpr char kSmsManager[] = "MsgDesk";
inline constexpr char kFrameEditor[] = "BorderKit";
inline constexpr char kMediaManagerArgument[] = "/load:0";

// Starts a program of the program directory as a new process without waiting for it; true when
// the process was created.
bool startProgram(const QString &fileName, const QStringList &arguments = {});

// The hub's help page, and opening it with the desktop's handler for it (a missing handler does nothing).
QString helpPage();
bool openHelpPage();

// Where a popup menu opens for a task-panel button (screen coordinates of the button).
QPoint popupMenuPoint(const QRect &buttonOnScreen);
// The buttons the two popup menus are anchored at (0-based: Button2 and Button7).
inline constexpr int kPhotoMenuButton = 1;
inline constexpr int kBackupMenuButton = 6;
// The button the model's frame features switch (Button5).
inline constexpr int kFrameFeatureButton = 4;

} // namespace talvane::hub
