#pragma once

#include "guidepane/core/picturefit.h"

#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <vector>

namespace talvane::guidepane {

// An animation as its frames are seen: each frame the whole picture as it stands at that moment
// (earlier frames and disposal already applied), with how long it stays.
struct GifAnimation
{
    QSize size;
    std::vector<QImage> frames; // ARGB32, all of `size`
    std::vector<int> delaysMs;  // one a frame
    int loops = 0;              // as the NETSCAPE2.0 block says: 0 for ever, n repeats; -1 no block (once)
};

// Reads a GIF file's frames (GIF87a or GIF89a, one image or many). The failure says why.
Result<GifAnimation> readGifAnimation(const QByteArray &data);
// Writes frames as a GIF89a with a palette of its own for each frame, looping as `loops` says.
// Transparent pixels are laid over white first.
Result<QByteArray> writeGifAnimation(const GifAnimation &animation);

// Every frame cut and scaled as the fit says (its picture size is the animation's), so the
// animation fills the fit's screen.
GifAnimation fitAnimation(const GifAnimation &animation, const PictureFit &fit);

} // namespace talvane::guidepane
