#pragma once

#include "skinkit/settings.h"
#include "skinkit/skinfont.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace talvane::hub {

// What a skinned panel shows, as read from its panel description file (program directory: what is
// on the panel and what each button launches) and the skin layout file it names (skin folder: where
// things are and how they look). Everything starts cleared, so an entry that is never read is empty,
// hidden and disabled.

struct PanelHeader
{
    int msgId = 0;
    int titleId = 0;
    int buddyAlign = 0;
    int buttons = 0;
    int texts = 0;
    int pics = 0;
    int showMsg = 0;
    int showTitle = 0;
    int showBuddy = 0;
    QString background; // picture path
    skinkit::SkinRect panelRect;
    skinkit::SkinRect msgRect;
    skinkit::SkinRect titleRect;
    skinkit::FontSpec msgFont;
    skinkit::FontSpec titleFont;
};

struct PanelButton
{
    QByteArray launchName; // at most 31 bytes
    int lunchMode = 0;
    int display = 0;
    int enable = 0;
    int msgId = 0;
    int buddyId = 0;
    QString picture; // picture strip path
    skinkit::SkinRect rect;
    skinkit::FontSpec font;
};

struct PanelText
{
    int display = 0;
    int textId = 0;
    skinkit::SkinRect rect;
    skinkit::FontSpec font;
};

struct PanelPic
{
    int display = 0;
    QString picture;
    skinkit::SkinRect rect;
};

struct PanelDescription
{
    bool opened = false;    // the description file could be read
    QString skinLayoutFile; // the skin layout file it names, empty when it names none
    int showCombo = 1;      // [Panel] ShowCombo, for the task panel's model selector
    PanelHeader header;
    // As many entries as the header counts (cut to the limits); those past a missing required value
    // stay cleared.
    std::vector<PanelButton> buttons;
    std::vector<PanelText> texts;
    std::vector<PanelPic> pics;
};

inline constexpr int kMaxPanelButtons = 16;
inline constexpr int kMaxPanelTexts = 8;
inline constexpr int kMaxPanelPics = 8;
inline constexpr int kMaxLaunchName = 31;

// Reads a panel description file and its skin layout file from `skinDir`. Versions 100 to 199 are
// read, the last two digits being the sub-version s: texts are read from s = 2, pictures from s = 3,
// and the layout file is skinDir/<Skin>/<Skin>.ini for s = 0, skinDir/<Skin> from s = 1. Reading stops
// at the first missing required value.
PanelDescription readPanelDescription(const QString &descriptionFile, const QString &skinDir);

// Where a button's caption goes, by BuddyAlign: 1 below, 2 above, 3 right, 4 left of the button,
// 16 pixels high; any other value gives an empty rectangle.
skinkit::SkinRect buddyRect(const skinkit::SkinRect &button, int buddyAlign);

} // namespace talvane::hub
