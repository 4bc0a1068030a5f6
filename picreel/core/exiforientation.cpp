#include "picreel/core/exiforientation.h"

#include <QFile>
#include <QIODevice>

#include <cstdint>

namespace talvane::picreel {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;

// Reads 16- and 32-bit values of a TIFF structure in its own byte order, bounds-checked.
class TiffReader
{
public:
    TiffReader(const char *data, qsizetype size, bool bigEndian)
        : m_data(data), m_size(size), m_big(bigEndian)
    {
    }
    bool u16(qsizetype at, std::uint16_t &out) const
    {
        if (at < 0 || at + 2 > m_size)
            return false;
        const auto b0 = std::uint8_t(m_data[at]), b1 = std::uint8_t(m_data[at + 1]);
        out = m_big ? std::uint16_t(b0 << 8 | b1) : std::uint16_t(b1 << 8 | b0);
        return true;
    }
    bool u32(qsizetype at, std::uint32_t &out) const
    {
        std::uint16_t first = 0, second = 0;
        if (!u16(at, first) || !u16(at + 2, second))
            return false;
        out = m_big ? (std::uint32_t(first) << 16 | second) : (std::uint32_t(second) << 16 | first);
        return true;
    }

private:
    const char *m_data;
    qsizetype m_size;
    bool m_big;
};

bool readExact(QIODevice &device, char *out, qint64 count)
{
    return device.read(out, count) == count;
}

} // namespace

int orientationFromExif(const QByteArray &app1Body)
{
    static const QByteArray kExifHeader("Exif\0\0", 6);
    if (!app1Body.startsWith(kExifHeader))
        return kOrientationAsStored;
    const char *tiff = app1Body.constData() + kExifHeader.size();
    const qsizetype size = app1Body.size() - kExifHeader.size();
    if (size < 8)
        return kOrientationAsStored;
    bool big;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        big = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        big = true;
    else
        return kOrientationAsStored;
    const TiffReader reader(tiff, size, big);
    std::uint16_t magic = 0, entries = 0;
    std::uint32_t ifd = 0;
    if (!reader.u16(2, magic) || magic != 42 || !reader.u32(4, ifd) || !reader.u16(qsizetype(ifd), entries))
        return kOrientationAsStored;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const qsizetype entry = qsizetype(ifd) + 2 + qsizetype(i) * 12;
        std::uint16_t tag = 0, type = 0, value = 0;
        std::uint32_t count = 0;
        if (!reader.u16(entry, tag) || !reader.u16(entry + 2, type) || !reader.u32(entry + 4, count))
            return kOrientationAsStored;
        if (tag != kOrientationTag)
            continue;
        if (type != kTypeShort || count != 1 || !reader.u16(entry + 8, value) || value < 1 || value > 8)
            return kOrientationAsStored;
        return value;
    }
    return kOrientationAsStored;
}

int exifOrientation(QIODevice &jpeg)
{
    char marker[2];
    if (!readExact(jpeg, marker, 2) || std::uint8_t(marker[0]) != 0xFF || std::uint8_t(marker[1]) != 0xD8)
        return kOrientationAsStored;
    for (;;) {
        if (!readExact(jpeg, marker, 2) || std::uint8_t(marker[0]) != 0xFF)
            return kOrientationAsStored;
        const std::uint8_t code = std::uint8_t(marker[1]);
        if (code == 0xFF) {
            // Fill byte before a marker.
            jpeg.seek(jpeg.pos() - 1);
            continue;
        }
        // The image data starts, or the picture ends, before any EXIF segment.
        if (code == 0xDA || code == 0xD9)
            return kOrientationAsStored;
        // Markers without a length.
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        char length[2];
        if (!readExact(jpeg, length, 2))
            return kOrientationAsStored;
        const int bodySize = (std::uint8_t(length[0]) << 8 | std::uint8_t(length[1])) - 2;
        if (bodySize < 0)
            return kOrientationAsStored;
        if (code == 0xE1) {
            const QByteArray body = jpeg.read(bodySize);
            if (body.size() != bodySize)
                return kOrientationAsStored;
            if (body.startsWith(QByteArray("Exif\0\0", 6)))
                return orientationFromExif(body);
            continue;
        }
        if (!jpeg.seek(jpeg.pos() + bodySize))
            return kOrientationAsStored;
    }
}

int exifOrientationOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kOrientationAsStored;
    return exifOrientation(file);
}

} // namespace talvane::picreel
