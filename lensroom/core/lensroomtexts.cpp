#include "lensroom/core/lensroomtexts.h"

namespace talvane::lensroom {

namespace {

const skinkit::TextEntry kTexts[] = {
    {TxtTitle, "LensRoom - Media Manager"},
    {TxtPcSide, "On this PC"},
    {TxtHandsetSide, "On the handset"},
    {TxtImport, "Import..."},
    {TxtRename, "Rename"},
    {TxtDelete, "Delete"},
    {TxtRefresh, "Refresh"},
    {TxtCopyToHandset, "Copy to handset >>"},
    {TxtCopyToPc, "<< Copy to PC"},
    {TxtSetMainWallpaper, "Set as main wallpaper"},
    {TxtSetSubWallpaper, "Set as sub wallpaper"},
    {TxtSetRingTone, "Set as ring tone"},
    {TxtSetStartup, "Set as start-up animation"},
    {TxtCancel, "Cancel"},
    {TxtDeleteOne, "Delete %1 from %2?"},
    {TxtDeleteMany, "Delete these %1 files from %2?"},
    {TxtDeleteFailed, "The file could not be deleted: %1."},
    {TxtRenameFailed, "The file could not be renamed: %1."},
    {TxtNoHandset, "No handset: %1. Connect the handset with its cable, switch it on and press Refresh."},
    {TxtLookingForHandset, "Looking for the handset..."},
    {TxtHandsetOn, "%1 on COM%2"},
    {TxtHandsetBusy, "Please wait until the handset has finished the work in progress."},
    {TxtHandsetFolderFailed, "The folder %1 of the handset could not be read: %2."},
    {TxtEmptyFolder, "This folder is empty."},
    {TxtFilesInFolder, "Files in %2: %1"},
    {TxtCopying, "Copying %1..."},
    {TxtCopyDone, "Files copied: %1."},
    {TxtCopyCancelled, "The copy was cancelled after %1 of %2 files; no file was left half copied."},
    {TxtCopyFull, "There is no room for more files: %1 of %2 files were copied."},
    {TxtCopyFailed, "The copy stopped: %1. %2 of %3 files were copied; no file was left half copied."},
    {TxtImportCaption, "Import into %1"},
    {TxtWrongKindForRole, "%1 cannot be the %2."},
    {TxtAssigned, "%1 is now the %2."},
    {TxtAssignFailed, "The %1 could not be set: %2."},
    {TxtFitting, "%1 is larger than the screen (%2 x %3): choose the part to show."},
    {TxtChooseOne, "Choose one file of the handset first."},
    {TxtPicturesFolder, "Pictures"},
    {TxtRingtonesFolder, "Ring tones"},
    {TxtAnimationsFolder, "Animations"},
    {TxtFramesFolder, "Frames"},
};

} // namespace

std::span<const skinkit::TextEntry> builtInTexts()
{
    return kTexts;
}

} // namespace talvane::lensroom
