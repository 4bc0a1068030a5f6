#include "borderkit/core/borderkittexts.h"

namespace talvane::borderkit {

namespace {

const skinkit::TextEntry kTexts[] = {
    {TxtTitle, "BorderKit - Frame Editor"},
    {TxtPhotos, "Photos"},
    {TxtOtherPhoto, "Other photo..."},
    {TxtFrames, "Frames"},
    {TxtNoFrame, "No frame"},
    {TxtRealSize, "Real size"},
    {TxtEnlarged, "Enlarged %1 x"},
    {TxtZoom, "Zoom"},
    {TxtScreen, "%1: main screen %2 x %3"},
    {TxtSave, "Save to Photo"},
    {TxtSend, "Send as wallpaper"},
    {TxtSaved, "Saved as %1 in the photo folder."},
    {TxtSaveFailed, "The picture could not be saved: %1."},
    {TxtSending, "Sending the wallpaper to the handset..."},
    {TxtSent, "Sent as %1: it is the handset's main wallpaper now."},
    {TxtSendFailed, "The wallpaper could not be sent: %1."},
    {TxtPhotoFailed, "The photo could not be opened: %1."},
    {TxtHint, "Drag the photo to move it under the frame; the wheel or the slider zooms."},
    {TxtOpenCaption, "Choose a photo"},
    {TxtNoPhotos, "No photos in the photo folder yet."},
};

} // namespace

std::span<const skinkit::TextEntry> builtInTexts()
{
    return kTexts;
}

} // namespace talvane::borderkit
