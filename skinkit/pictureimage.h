#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace talvane::skinkit {

// What the first bytes of a picture file say it is.
enum class PictureFileKind
{
    Unknown,
    Bitmap,
    Jpeg,
    Png
};

// Tells the kind from up to the first 8 bytes: "BM" a bitmap, FF D8 a JPEG, the 8-byte PNG signature a PNG.
PictureFileKind pictureFileKind(const QByteArray &head);

// One pixel in the picture's own byte order.
struct PicturePixel
{
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    bool operator==(const PicturePixel &) const = default;
};

// A device-independent picture: 24 bits per pixel (blue, green, red) or 8 bits with a 256-entry
// grey palette. Rows are stored bottom-up, each padded to a multiple of 4 bytes; a table of row
// starts is indexed from the top, so row(0) is the picture's top row. Only JPEG files load; a file
// of any other kind, a damaged one or one too large for the byte limit leaves the picture empty.
class PictureImage
{
public:
    // The size a picture of the given full size will be shown at. An empty size asks for the
    // whole picture.
    using ShownSize = std::function<QSize(QSize fullSize)>;

    PictureImage() = default;
    PictureImage(const PictureImage &other);
    PictureImage &operator=(const PictureImage &other);
    PictureImage(PictureImage &&other) noexcept = default;
    PictureImage &operator=(PictureImage &&other) noexcept = default;
    ~PictureImage() = default;

    // Reads a JPEG file. Library messages (a fatal error, the first warning of a picture) are shown
    // in a "JPEG Library Error" message box; a picture whose data stops early still loads what
    // was decoded. Returns false and leaves the picture empty on failure.
    bool load(const QString &path);
    // Reads a JPEG file for showing at the size shownSize gives for its full size. Where the
    // picture is at least twice that size both ways, the library decodes it reduced, at the
    // smallest of its scales (eighths) that still covers the shown size; width() and height()
    // are then the reduced size and fullWidth() and fullHeight() the size in the file.
    bool load(const QString &path, const ShownSize &shownSize);
    // The same as load(), for a file already in memory.
    bool loadData(const QByteArray &data);
    bool loadData(const QByteArray &data, const ShownSize &shownSize);

    // A new 24-bit picture of the given size, every byte 255 (white). False, and empty, when the
    // size is not positive or over the byte limit.
    bool create(int width, int height);
    // A new picture of 8 bits (grey palette) or 24 bits, every byte 255.
    bool create(int width, int height, int bitsPerPixel);
    // As create(), for a writer that fills every pixel of every row: the pixel bytes are left as
    // the allocator gives them; only the padding at the end of each row is set to 255.
    bool allocate(int width, int height, int bitsPerPixel);
    void clear();

    bool isNull() const { return !m_bits; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The size of the whole picture: the size in the file for a picture loaded reduced, else
    // width() x height().
    int fullWidth() const { return m_fullWidth; }
    int fullHeight() const { return m_fullHeight; }
    bool isReduced() const { return m_width != m_fullWidth || m_height != m_fullHeight; }
    // Marks this picture as standing for a whole one of the given size, as a picture made from a
    // reduced one (turned, mirrored) does. Ignored for an empty picture or a size smaller than
    // its own.
    void setFullSize(int fullWidth, int fullHeight);
    int bitsPerPixel() const { return m_bitsPerPixel; }
    int stride() const { return m_stride; }
    static int strideFor(int width, int bitsPerPixel);

    // 256 grey entries (i, i, i) for an 8-bit picture, empty for a 24-bit one.
    const std::vector<PicturePixel> &palette() const { return m_palette; }

    // The pixel buffer as stored: the bottom row first.
    std::uint8_t *bits() { return m_bits.get(); }
    const std::uint8_t *bits() const { return m_bits.get(); }
    std::size_t byteCount() const { return m_byteCount; }

    // Start of row y counted from the top; nullptr outside the picture.
    std::uint8_t *row(int y);
    const std::uint8_t *row(int y) const;

    // The colour at (x, y), y from the top (an 8-bit pixel through its palette); nothing outside.
    std::optional<PicturePixel> pixel(int x, int y) const;
    // Writes (x, y); outside the picture it does nothing. An 8-bit picture stores the grey
    // level (red + green + blue) / 3.
    void setPixel(int x, int y, PicturePixel colour);

    // A top-down copy for drawing with Qt (BGR888 or Grayscale8); a null QImage when empty.
    QImage toQImage() const;

    // Largest pixel buffer a picture may take, in bytes; larger pictures fail to load or create.
    static std::size_t byteLimit();
    static void setByteLimit(std::size_t bytes);

private:
    struct FreeBytes
    {
        void operator()(std::uint8_t *bytes) const;
    };

    bool loadStream(std::FILE *file, const ShownSize *shownSize);
    void buildRowTable();

    int m_width = 0;
    int m_height = 0;
    int m_fullWidth = 0;
    int m_fullHeight = 0;
    int m_bitsPerPixel = 0;
    int m_stride = 0;
    std::unique_ptr<std::uint8_t[], FreeBytes> m_bits;
    std::size_t m_byteCount = 0;
    std::vector<std::uint8_t *> m_rows;
    std::vector<PicturePixel> m_palette;
};

} // namespace talvane::skinkit
