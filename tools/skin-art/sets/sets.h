#pragma once

#include <QString>

// The picture sets skin-art draws, one per program or purpose. Each writes its files under the
// folder it is given, in the layout the program reads them from.
namespace talvane::skinart {

struct ArtSet
{
    const char *name;
    const char *what;
    void (*write)(const QString &outDir);
};

void writeIconSheet(const QString &outDir);
void writeMsgDeskSkin(const QString &outDir);
void writePicReelShow(const QString &outDir);
void writeSetupDeck(const QString &outDir);
void writeHubPictures(const QString &outDir);
void writeCardSync(const QString &outDir);

inline constexpr ArtSet kArtSets[] = {
    {"icons", "every icon of the suite on one contact sheet, and each as a button strip", writeIconSheet},
    {"msgdesk", "MsgDesk's folder icons, toolbar strips, button and address book icons", writeMsgDeskSkin},
    {"picreel", "PicReel's show folder: the control bar images and the sample photographs", writePicReelShow},
    {"setupdeck", "the setup panel's pictures and the icons of the suite's menu entries", writeSetupDeck},
    {"hub", "PhoneHub's skin, its task wizard's pictures and the sample photos and frames", writeHubPictures},
    {"cardsync", "CardSync's buttons, toggles, tick strip and icon, under skin/default/CardSync/", writeCardSync},
};

} // namespace talvane::skinart
