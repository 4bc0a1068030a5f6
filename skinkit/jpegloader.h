#pragma once

#include "platform/result.h"

#include <QSize>
#include <QString>
#include <cstdio>
#include <functional>

namespace talvane::skinkit {

class PictureImage;

// How colour rows reach the picture's blue, green, red order: written so by the library where
// it can, or decoded as red, green, blue and turned around in each row as it arrives.
enum class JpegColourOrder
{
    Library,
    SwapRows
};

struct JpegDecodeRequest
{
    // The size the picture will be shown at, given its full size; empty for the whole picture.
    std::function<QSize(QSize fullSize)> shownSize;
    JpegColourOrder colourOrder = JpegColourOrder::Library;
};

// Decodes a JPEG from an open stream positioned at its start into picture, the rows in their
// final place and order. Where the request gives a shown size and the picture is at least twice
// that size both ways, the library decodes it at the fastest scale (in eighths: 1/8, 2/8 or 4/8)
// whose result still covers the shown size. Returns the full size of the picture in the file; on
// failure the picture is empty and the failure says why.
Result<QSize> decodeJpeg(std::FILE *file, PictureImage &picture, const JpegDecodeRequest &request = {});

// Shows one message of the JPEG library in the "JPEG Library Error" box. On a thread other than
// the user-interface thread the box is posted to that thread and decoding goes on at once.
void showJpegLibraryMessage(const QString &text);

} // namespace talvane::skinkit
