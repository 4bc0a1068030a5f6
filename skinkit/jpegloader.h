#pragma once

#include <QString>
#include <cstdio>

namespace talvane::skinkit {

class PictureImage;

// Decodes a JPEG from an open stream positioned at its start into picture. On failure the
// picture is empty and false is returned.
bool decodeJpeg(std::FILE *file, PictureImage &picture);

// Shows one message of the JPEG library in the "JPEG Library Error" box. On a thread other than
// the user-interface thread the box is posted to that thread and decoding goes on at once.
void showJpegLibraryMessage(const QString &text);

} // namespace talvane::skinkit
