#pragma once

#include "skinkit/texttable.h"

#include <span>

// BorderKit's texts: the built-in English table, looked up by number like every program's.
namespace talvane::borderkit {

inline constexpr char kProgramName[] = "BorderKit";

enum TextId : unsigned
{
    TxtTitle = 1,
    TxtPhotos,
    TxtOtherPhoto,
    TxtFrames,
    TxtNoFrame,
    TxtRealSize,
    TxtEnlarged, // %1 factor
    TxtZoom,
    TxtScreen, // %1 model, %2 width, %3 height
    TxtSave,
    TxtSend,
    TxtSaved,      // %1 file name
    TxtSaveFailed, // %1 why
    TxtSending,
    TxtSent,        // %1 the name on the handset
    TxtSendFailed,  // %1 why
    TxtPhotoFailed, // %1 why
    TxtHint,
    TxtOpenCaption,
    TxtNoPhotos,
};

std::span<const skinkit::TextEntry> builtInTexts();

} // namespace talvane::borderkit
