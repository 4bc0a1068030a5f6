#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace talvane::picreel {

// How a camera says a picture must be turned for showing: the EXIF Orientation tag (1 to 8,
// 1 = as stored). Only that one tag of IFD0 is read.
inline constexpr int kOrientationAsStored = 1;

// The orientation given by the body of an APP1 segment ("Exif\0\0" and a TIFF structure); 1 when
// the body is not EXIF, the tag is missing, or anything about it is damaged or out of range.
int orientationFromExif(const QByteArray &app1Body);

// Walks the segments of a JPEG stream up to the start of its image data and reads the tag from
// the first EXIF segment; 1 when there is none or the stream is not a JPEG.
int exifOrientation(QIODevice &jpeg);
int exifOrientationOfFile(const QString &path);

} // namespace talvane::picreel
