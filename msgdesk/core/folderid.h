#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace talvane::msgdesk {

// The five message folders, in their fixed order: two mirror the handset, three live on the PC.
enum class FolderId
{
    MInbox,
    MOutbox,
    PInbox,
    PSent,
    PDraft
};

inline constexpr int kFolderCount = 5;
inline constexpr std::array<FolderId, kFolderCount> kAllFolders = {
    FolderId::MInbox, FolderId::MOutbox, FolderId::PInbox, FolderId::PSent, FolderId::PDraft};
inline constexpr std::array<FolderId, 3> kPcFolders = {FolderId::PInbox, FolderId::PSent, FolderId::PDraft};

inline constexpr int folderNumber(FolderId folder)
{
    return static_cast<int>(folder);
}
inline constexpr bool isPcFolder(FolderId folder)
{
    return folder == FolderId::PInbox || folder == FolderId::PSent || folder == FolderId::PDraft;
}

// The file of a PC folder in the program directory ("pcInbox.dat"), and its section ("PCINBOX").
QString folderFileName(FolderId folder);
QByteArray folderSection(FolderId folder);
// The folder's name as the skin file's icon sections spell it ("MInbox").
QByteArray folderSkinSection(FolderId folder);

} // namespace talvane::msgdesk
