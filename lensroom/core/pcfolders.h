#pragma once

#include <QString>
#include <vector>

namespace talvane::hub {
class CMediaFolders;
}

namespace talvane::lensroom {

// One folder of the PC side's tree.
struct PcFolder
{
    QString label; // as the tree shows it
    QString path;  // absolute, ending with '/'
    int depth = 0; // 0 for the two roots (My Favorite, MobileDownload)
};

// The PC side's folders: the My Favorite tree (Photo, Ring, Animation, Frame first, each with its
// sub-folders, then any other folder the user made there) and the MobileDownload folder with its
// sub-folders, in the order the tree shows them. Folders that are missing are left out, except the
// favourite four and the two roots, which are made when they can be.
std::vector<PcFolder> pcFolders(const QString &favoriteTree, const QString &mobileDownload);
std::vector<PcFolder> pcFolders(const hub::CMediaFolders &media);

// The favourite folder that the number of a "/load:N" argument opens: 0 Photo, 1 Ring, 2 Frame,
// 3 Animation, 4 MobileDownload; any other number the photo folder.
QString folderForLoad(const QString &favoriteTree, const QString &mobileDownload, int load);

// The number of a "/load:N" argument among the program's arguments; 0 when there is none.
int loadArgument(const QStringList &arguments);

} // namespace talvane::lensroom
