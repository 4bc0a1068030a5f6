#pragma once

// Pictures for the wizards' tests, written by encoders other than the ones under test: Qt's JPEG
// and PNG writers, libjpeg for CMYK, and a GIF writer here that stores its pixels without
// compression (a clear code before the code table would grow), as the GIF standard allows.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace talvane::guidepane::tests {

inline QByteArray encodedPicture(const QImage &image, const char *format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Left part one colour, right part another (split at x), or top and bottom (split at y).
inline QImage twoColours(QSize size, QColor first, QColor second, bool sideBySide)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, ((sideBySide ? x < size.width() / 2 : y < size.height() / 2) ? first : second).rgb());
    return image;
}

// An APP1 Exif segment holding only the orientation (big-endian TIFF), put right after SOI.
inline QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);                         // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, one
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next IFD
    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    const int length = int(payload.size()) + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(length >> 8);
    app1 += char(length & 0xFF);
    app1 += payload;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// A CMYK JPEG as print programs write it: Adobe's inverted CMYK (255 means no ink), with the
// Adobe marker libjpeg writes for CMYK. Every pixel has the values given.
inline QByteArray cmykJpeg(QSize size, const unsigned char cmyk[4])
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = JDIMENSION(size.width());
    c.image_height = JDIMENSION(size.height());
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, JCS_CMYK);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(size_t(size.width()) * 4);
    for (int x = 0; x < size.width(); ++x)
        for (int k = 0; k < 4; ++k)
            row[size_t(x) * 4 + size_t(k)] = cmyk[k];
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    jpeg_destroy_compress(&c);
    std::free(out);
    return bytes;
}

struct GifFrame
{
    QImage image;     // its pixels, each one of the palette's colours or transparent
    QPoint at;        // where it lies on the logical screen
    int delayCs = 10; // hundredths of a second
    int disposal = 1; // 1 leave, 2 restore to background, 3 restore to previous
};

// A GIF89a with a global palette of up to 127 colours (index 127 is transparent), a loop block
// (`loops`, -1 for none) and the frames, their pixels stored with clear codes so that every code
// stays eight bits wide.
inline QByteArray plainGif(QSize screen, const std::vector<QColor> &palette,
                           const std::vector<GifFrame> &frames, int loops = 0)
{
    const auto le16 = [](QByteArray &b, int v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    QByteArray g = "GIF89a";
    le16(g, screen.width());
    le16(g, screen.height());
    g += char(0x80 | 0x70 | 6); // global table of 128 colours, 8-bit resolution
    g += char(0);
    g += char(0);
    for (int i = 0; i < 128; ++i) {
        const QColor c = i < int(palette.size()) ? palette[size_t(i)] : QColor(Qt::black);
        g += char(c.red());
        g += char(c.green());
        g += char(c.blue());
    }
    if (loops >= 0) {
        g += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        le16(g, loops);
        g += char(0);
    }
    for (const GifFrame &f : frames) {
        g += QByteArray("\x21\xF9\x04", 3);
        g += char((f.disposal << 2) | 1); // transparent index given
        le16(g, f.delayCs);
        g += char(127);
        g += char(0);
        g += char(0x2C);
        le16(g, f.at.x());
        le16(g, f.at.y());
        le16(g, f.image.width());
        le16(g, f.image.height());
        g += char(0);
        g += char(7); // LZW minimum code size: codes of 8 bits, clear 128, end 129
        // The codes, least significant bit first, with a clear code every 126 pixels.
        QByteArray codes;
        quint32 acc = 0;
        int bits = 0;
        const auto put = [&](int code) {
            acc |= quint32(code) << bits;
            bits += 8;
            while (bits >= 8) {
                codes += char(acc & 0xFF);
                acc >>= 8;
                bits -= 8;
            }
        };
        int sinceClear = 0;
        put(128);
        for (int y = 0; y < f.image.height(); ++y)
            for (int x = 0; x < f.image.width(); ++x) {
                const QRgb px = f.image.pixel(x, y);
                int index = 127;
                if (qAlpha(px) == 255)
                    for (size_t i = 0; i < palette.size(); ++i)
                        if (palette[i].rgb() == (px | 0xFF000000))
                            index = int(i);
                if (sinceClear == 126) {
                    put(128);
                    sinceClear = 0;
                }
                put(index);
                ++sinceClear;
            }
        put(129);
        for (qsizetype i = 0; i < codes.size(); i += 255) {
            const QByteArray block = codes.mid(i, 255);
            g += char(block.size());
            g += block;
        }
        g += char(0);
    }
    g += ';';
    return g;
}

inline QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The frame type of a JPEG (0xC0 baseline, 0xC2 progressive, ...), found by walking its markers.
inline int jpegFrameType(const QByteArray &d)
{
    for (qsizetype i = 2; i + 4 <= d.size();) {
        if (static_cast<unsigned char>(d[i]) != 0xFF)
            return -1;
        const int marker = static_cast<unsigned char>(d[i + 1]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        i += 2 + (static_cast<unsigned char>(d[i + 2]) << 8 | static_cast<unsigned char>(d[i + 3]));
    }
    return -1;
}

} // namespace talvane::guidepane::tests
