#include "pictureimage.h"

#include "jpegloader.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

namespace talvane::skinkit {

namespace {

// Pictures above this many pixel bytes are refused, so that a header claiming an enormous size
// fails cleanly instead of exhausting memory.
std::atomic<std::size_t> g_byteLimit{std::size_t(1) << 30};

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

bool loadStream(std::FILE *file, PictureImage &picture)
{
    picture.clear();
    unsigned char head[8] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    if (pictureFileKind(QByteArray(reinterpret_cast<const char *>(head), qsizetype(got))) !=
        PictureFileKind::Jpeg)
        return false;
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    return decodeJpeg(file, picture);
}

} // namespace

PictureFileKind pictureFileKind(const QByteArray &head)
{
    static const char png[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M')
        return PictureFileKind::Bitmap;
    if (head.size() >= 2 && head[0] == '\xff' && head[1] == '\xd8')
        return PictureFileKind::Jpeg;
    if (head.size() >= 8 && std::memcmp(head.constData(), png, 8) == 0)
        return PictureFileKind::Png;
    return PictureFileKind::Unknown;
}

PictureImage::PictureImage(const PictureImage &other)
    : m_width(other.m_width), m_height(other.m_height), m_bitsPerPixel(other.m_bitsPerPixel),
      m_stride(other.m_stride), m_bits(other.m_bits), m_palette(other.m_palette)
{
    buildRowTable();
}

PictureImage &PictureImage::operator=(const PictureImage &other)
{
    if (this != &other) {
        PictureImage copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool PictureImage::load(const QString &path)
{
    clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        return false;
    return loadStream(file.get(), *this);
}

bool PictureImage::loadData(const QByteArray &data)
{
    clear();
    if (data.isEmpty())
        return false;
    // A read-only stream over the caller's bytes; the library reads through stdio either way.
    std::unique_ptr<std::FILE, FileCloser> file(
        fmemopen(const_cast<char *>(data.constData()), std::size_t(data.size()), "rb"));
    if (!file)
        return false;
    return loadStream(file.get(), *this);
}

int PictureImage::strideFor(int width, int bitsPerPixel)
{
    return int(((std::int64_t(width) * bitsPerPixel + 31) / 32) * 4);
}

bool PictureImage::create(int width, int height)
{
    return create(width, height, 24);
}

bool PictureImage::create(int width, int height, int bitsPerPixel)
{
    clear();
    if (width < 1 || height < 1 || (bitsPerPixel != 8 && bitsPerPixel != 24))
        return false;
    const std::int64_t stride = (std::int64_t(width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t bytes = std::uint64_t(stride) * std::uint64_t(height);
    if (stride > INT32_MAX || bytes > g_byteLimit.load())
        return false;
    try {
        m_bits.assign(std::size_t(bytes), 0xff);
        if (bitsPerPixel == 8) {
            m_palette.resize(256);
            for (int i = 0; i < 256; ++i)
                m_palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
        }
    } catch (const std::bad_alloc &) {
        clear();
        return false;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_stride = int(stride);
    buildRowTable();
    return true;
}

void PictureImage::clear()
{
    m_width = m_height = m_bitsPerPixel = m_stride = 0;
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_palette.clear();
}

void PictureImage::buildRowTable()
{
    m_rows.clear();
    if (m_bits.empty())
        return;
    m_rows.resize(std::size_t(m_height));
    // The buffer holds the bottom row first; the table turns that around.
    for (int y = 0; y < m_height; ++y)
        m_rows[std::size_t(y)] = m_bits.data() + std::size_t(m_height - 1 - y) * std::size_t(m_stride);
}

std::uint8_t *PictureImage::row(int y)
{
    if (y < 0 || y >= m_height || m_rows.empty())
        return nullptr;
    return m_rows[std::size_t(y)];
}

const std::uint8_t *PictureImage::row(int y) const
{
    if (y < 0 || y >= m_height || m_rows.empty())
        return nullptr;
    return m_rows[std::size_t(y)];
}

std::optional<PicturePixel> PictureImage::pixel(int x, int y) const
{
    const std::uint8_t *line = row(y);
    if (!line || x < 0 || x >= m_width)
        return std::nullopt;
    if (m_bitsPerPixel == 8)
        return m_palette[line[x]];
    const std::uint8_t *p = line + std::size_t(x) * 3;
    return PicturePixel{p[0], p[1], p[2]};
}

void PictureImage::setPixel(int x, int y, PicturePixel colour)
{
    std::uint8_t *line = row(y);
    if (!line || x < 0 || x >= m_width)
        return;
    if (m_bitsPerPixel == 8) {
        line[x] = std::uint8_t((unsigned(colour.red) + colour.green + colour.blue) / 3);
        return;
    }
    std::uint8_t *p = line + std::size_t(x) * 3;
    p[0] = colour.blue;
    p[1] = colour.green;
    p[2] = colour.red;
}

QImage PictureImage::toQImage() const
{
    if (isNull())
        return {};
    QImage image(m_width, m_height, m_bitsPerPixel == 8 ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    if (image.isNull())
        return {};
    const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_bitsPerPixel / 8);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(image.scanLine(y), row(y), rowBytes);
    return image;
}

std::size_t PictureImage::byteLimit()
{
    return g_byteLimit.load();
}

void PictureImage::setByteLimit(std::size_t bytes)
{
    g_byteLimit.store(bytes);
}

} // namespace talvane::skinkit
