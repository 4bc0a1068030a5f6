// Feeds arbitrary bytes to the EXIF orientation reader, both as a JPEG stream (the segment walk)
// and as the body of an APP1 segment (the TIFF structure). Beyond not crashing or hanging: the
// orientation is always one of the eight, and a stream whose first segment is that body reads as
// the body does.
#include "picreel/core/exiforientation.h"

#include <QBuffer>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

using namespace talvane::picreel;

namespace {

void mustBeAnOrientation(int orientation)
{
    if (orientation < 1 || orientation > 8)
        std::abort();
}

int orientationOfStream(const QByteArray &stream)
{
    QBuffer buffer;
    buffer.setData(stream);
    if (!buffer.open(QIODevice::ReadOnly))
        std::abort();
    return exifOrientation(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A seek past a damaged segment's end is refused with a warning each time; it says nothing here.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    mustBeAnOrientation(orientationOfStream(bytes));

    const int fromBody = orientationFromExif(bytes);
    mustBeAnOrientation(fromBody);
    // The same bytes as the one APP1 segment of a JPEG stream, when they fit in one.
    if (bytes.size() + 2 <= 0xFFFF && bytes.startsWith(QByteArray("Exif\0\0", 6))) {
        const int length = int(bytes.size()) + 2;
        QByteArray stream("\xFF\xD8\xFF\xE1", 4);
        stream += char(length >> 8);
        stream += char(length & 0xFF);
        stream += bytes;
        stream += QByteArray("\xFF\xDA", 2);
        if (orientationOfStream(stream) != fromBody)
            std::abort();
    }
    return 0;
}
