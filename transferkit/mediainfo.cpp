#include "transferkit/mediainfo.h"

namespace talvane::transferkit {

namespace {

unsigned u8(const QByteArray &d, qsizetype i)
{
    return static_cast<unsigned char>(d[i]);
}

unsigned be16(const QByteArray &d, qsizetype i)
{
    return u8(d, i) << 8 | u8(d, i + 1);
}

unsigned le16(const QByteArray &d, qsizetype i)
{
    return u8(d, i) | u8(d, i + 1) << 8;
}

quint32 be32(const QByteArray &d, qsizetype i)
{
    return quint32(be16(d, i)) << 16 | be16(d, i + 2);
}

// Walks the marker segments up to the frame header (SOFn), which holds the size.
void inspectJpeg(const QByteArray &d, MediaInfo &info)
{
    info.damaged = true;
    qsizetype i = 2;
    while (i + 3 < d.size()) {
        if (u8(d, i) != 0xFF)
            return;
        const unsigned marker = u8(d, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end, or the scan before any frame header
            return;
        const unsigned length = be16(d, i + 2);
        if (length < 2)
            return;
        const bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (length < 8 || i + 9 > d.size())
                return;
            info.size = QSize(int(be16(d, i + 7)), int(be16(d, i + 5)));
            info.frames = 1;
            info.damaged = info.size.isEmpty();
            return;
        }
        i += 2 + length;
    }
}

void inspectPng(const QByteArray &d, MediaInfo &info)
{
    // The first chunk is IHDR: length, type, width, height.
    if (d.size() < 24 || d.mid(12, 4) != "IHDR") {
        info.damaged = true;
        return;
    }
    const quint32 w = be32(d, 16), h = be32(d, 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        info.damaged = true;
        return;
    }
    info.size = QSize(int(w), int(h));
    info.frames = 1;
}

// Skips a chain of data sub-blocks; the index after the terminator, or -1 when it runs out.
qsizetype skipSubBlocks(const QByteArray &d, qsizetype i)
{
    while (i < d.size()) {
        const unsigned n = u8(d, i);
        if (n == 0)
            return i + 1;
        i += 1 + n;
    }
    return -1;
}

// The logical screen, then the blocks: extensions, images (counted), the trailer.
void inspectGif(const QByteArray &d, MediaInfo &info)
{
    info.damaged = true;
    if (d.size() < 13)
        return;
    info.size = QSize(int(le16(d, 6)), int(le16(d, 8)));
    qsizetype i = 13;
    if (u8(d, 10) & 0x80)
        i += 3 * (qsizetype(1) << ((u8(d, 10) & 7) + 1));
    int images = 0;
    while (i < d.size()) {
        const unsigned block = u8(d, i);
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            if (i + 2 > d.size())
                return;
            i = skipSubBlocks(d, i + 2);
        } else if (block == 0x2C) {
            if (i + 10 > d.size())
                return;
            const unsigned packed = u8(d, i + 9);
            i += 10;
            if (packed & 0x80)
                i += 3 * (qsizetype(1) << ((packed & 7) + 1));
            i = i + 1 < d.size() ? skipSubBlocks(d, i + 1) : -1; // after the LZW code size
            if (i > 0)
                ++images;
        } else {
            return;
        }
        if (i < 0)
            return;
    }
    // A file that stops after its last whole image, without the trailer, is still read.
    info.frames = images;
    info.damaged = images == 0 || info.size.isEmpty();
}

} // namespace

bool MediaInfo::isPicture() const
{
    return format == MediaFormat::Jpeg || format == MediaFormat::Png || format == MediaFormat::Gif;
}

bool MediaInfo::isSound() const
{
    return format == MediaFormat::Midi || format == MediaFormat::Mp3 || format == MediaFormat::Amr ||
           format == MediaFormat::Wav;
}

MediaInfo inspectMedia(const QByteArray &d)
{
    MediaInfo info;
    if (d.startsWith("\xFF\xD8\xFF")) {
        info.format = MediaFormat::Jpeg;
        inspectJpeg(d, info);
    } else if (d.startsWith("\x89PNG\r\n\x1A\n")) {
        info.format = MediaFormat::Png;
        inspectPng(d, info);
    } else if (d.startsWith("GIF87a") || d.startsWith("GIF89a")) {
        info.format = MediaFormat::Gif;
        inspectGif(d, info);
    } else if (d.startsWith("MThd")) {
        info.format = MediaFormat::Midi;
    } else if (d.startsWith("#!AMR")) {
        info.format = MediaFormat::Amr;
    } else if (d.size() >= 12 && d.startsWith("RIFF") && d.mid(8, 4) == "WAVE") {
        info.format = MediaFormat::Wav;
    } else if (d.startsWith("ID3") || (d.size() >= 2 && u8(d, 0) == 0xFF && (u8(d, 1) & 0xE0) == 0xE0)) {
        info.format = MediaFormat::Mp3;
    }
    return info;
}

QString formatWords(MediaFormat format)
{
    switch (format) {
    case MediaFormat::Jpeg:
        return QStringLiteral("JPEG picture");
    case MediaFormat::Png:
        return QStringLiteral("PNG picture");
    case MediaFormat::Gif:
        return QStringLiteral("GIF picture");
    case MediaFormat::Midi:
        return QStringLiteral("MIDI tune");
    case MediaFormat::Mp3:
        return QStringLiteral("MP3 sound");
    case MediaFormat::Amr:
        return QStringLiteral("AMR sound");
    case MediaFormat::Wav:
        return QStringLiteral("WAV sound");
    case MediaFormat::Unknown:
        break;
    }
    return QStringLiteral("file of an unknown kind");
}

} // namespace talvane::transferkit
