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
void writeCardSync(const QString &outDir);

inline constexpr ArtSet kArtSets[] = {
    {"icons", "every icon of the suite on one contact sheet, and each as a button strip", writeIconSheet},
    {"cardsync", "CardSync's buttons, toggles, tick strip and icon, under skin/default/CardSync/",
     writeCardSync},
};

} // namespace talvane::skinart
