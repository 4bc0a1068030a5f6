#pragma once

#include "skinkit/texttable.h"

#include <span>

// LensRoom's texts: the built-in English table, looked up by number like every program's.
namespace talvane::lensroom {

inline constexpr char kProgramName[] = "LensRoom";

enum TextId : unsigned
{
    TxtTitle = 1,
    TxtPcSide,
    TxtHandsetSide,
    TxtImport,
    TxtRename,
    TxtDelete,
    TxtRefresh,
    TxtCopyToHandset,
    TxtCopyToPc,
    TxtSetMainWallpaper,
    TxtSetSubWallpaper,
    TxtSetRingTone,
    TxtSetStartup,
    TxtCancel,
    TxtDeleteOne,    // %1 file, %2 folder
    TxtDeleteMany,   // %1 count, %2 folder
    TxtDeleteFailed, // %1 why
    TxtRenameFailed, // %1 why
    TxtNoHandset,    // %1 why
    TxtLookingForHandset,
    TxtHandsetOn, // %1 model, %2 port
    TxtHandsetBusy,
    TxtHandsetFolderFailed, // %1 folder, %2 why
    TxtEmptyFolder,
    TxtFilesInFolder,    // %1 count, %2 folder
    TxtCopying,          // %1 file
    TxtCopyDone,         // %1 count
    TxtCopyCancelled,    // %1 copied, %2 asked
    TxtCopyFull,         // %1 copied, %2 asked
    TxtCopyFailed,       // %1 why, %2 copied, %3 asked
    TxtImportCaption,    // %1 folder
    TxtWrongKindForRole, // %1 file, %2 role
    TxtAssigned,         // %1 file, %2 role
    TxtAssignFailed,     // %1 role, %2 why
    TxtFitting,          // %1 file, %2 width, %3 height
    TxtChooseOne,
    TxtPicturesFolder,
    TxtRingtonesFolder,
    TxtAnimationsFolder,
    TxtFramesFolder,
};

std::span<const skinkit::TextEntry> builtInTexts();

} // namespace talvane::lensroom
