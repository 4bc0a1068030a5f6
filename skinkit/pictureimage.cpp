#include "skinkit/pictureimage.h"

#include "skinkit/jpegloader.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/mman.h>

namespace talvane::skinkit {

namespace {

// Pictures above this many pixel bytes are refused, so that a header claiming an enormous size
// fails cleanly instead of exhausting memory.
std::atomic<std::size_t> g_byteLimit{std::size_t(1) << 30};

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// The whole 2 MiB stretches of a buffer this large are offered to the system's large pages: the
// thousands of first-touch faults of small pages can cost a third as much as decoding the
// picture. The ends stay in small pages, so nothing beyond the buffer is made resident.
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
constexpr std::size_t kLargeBuffer = 2 * kLargePage;

std::uint8_t *allocateBytes(std::size_t bytes)
{
    auto *memory = static_cast<std::uint8_t *>(std::malloc(bytes));
    if (memory && bytes >= kLargeBuffer) {
        const std::uintptr_t start =
            (reinterpret_cast<std::uintptr_t>(memory) + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(kLargePage - 1);
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }
    return memory;
}

std::FILE *openData(const QByteArray &data)
{
    if (data.isEmpty())
        return nullptr;
    // A read-only stream over the caller's bytes; the library reads through stdio either way.
    return fmemopen(const_cast<char *>(data.constData()), std::size_t(data.size()), "rb");
}

} // namespace

void PictureImage::FreeBytes::operator()(std::uint8_t *bytes) const
{
    std::free(bytes);
}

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
{
    if (other.isNull())
        return;
    // As with any container, a copy that cannot get its memory throws.
    m_bits.reset(allocateBytes(other.m_byteCount));
    if (!m_bits)
        throw std::bad_alloc();
    std::memcpy(m_bits.get(), other.m_bits.get(), other.m_byteCount);
    m_byteCount = other.m_byteCount;
    m_width = other.m_width;
    m_height = other.m_height;
    m_fullWidth = other.m_fullWidth;
    m_fullHeight = other.m_fullHeight;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_stride = other.m_stride;
    m_palette = other.m_palette;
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
    return file && loadStream(file.get(), nullptr);
}

bool PictureImage::load(const QString &path, const ShownSize &shownSize)
{
    clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    return file && loadStream(file.get(), &shownSize);
}

bool PictureImage::loadData(const QByteArray &data)
{
    clear();
    std::unique_ptr<std::FILE, FileCloser> file(openData(data));
    return file && loadStream(file.get(), nullptr);
}

bool PictureImage::loadData(const QByteArray &data, const ShownSize &shownSize)
{
    clear();
    std::unique_ptr<std::FILE, FileCloser> file(openData(data));
    return file && loadStream(file.get(), &shownSize);
}

bool PictureImage::loadStream(std::FILE *file, const ShownSize *shownSize)
{
    unsigned char head[8] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    if (pictureFileKind(QByteArray(reinterpret_cast<const char *>(head), qsizetype(got))) !=
        PictureFileKind::Jpeg)
        return false;
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    JpegDecodeRequest request;
    if (shownSize && *shownSize)
        request.shownSize = *shownSize;
    const Result<QSize> full = decodeJpeg(file, *this, request);
    if (!full)
        return false;
    m_fullWidth = full->width();
    m_fullHeight = full->height();
    return true;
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
    if (!allocate(width, height, bitsPerPixel))
        return false;
    std::memset(m_bits.get(), 0xff, m_byteCount);
    return true;
}

bool PictureImage::allocate(int width, int height, int bitsPerPixel)
{
    clear();
    if (width < 1 || height < 1 || (bitsPerPixel != 8 && bitsPerPixel != 24))
        return false;
    const std::int64_t stride = (std::int64_t(width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t bytes = std::uint64_t(stride) * std::uint64_t(height);
    if (stride > INT32_MAX || bytes > g_byteLimit.load())
        return false;
    try {
        m_bits.reset(allocateBytes(std::size_t(bytes)));
        if (!m_bits)
            return false;
        m_byteCount = std::size_t(bytes);
        m_width = m_fullWidth = width;
        m_height = m_fullHeight = height;
        m_bitsPerPixel = bitsPerPixel;
        m_stride = int(stride);
        buildRowTable();
        if (bitsPerPixel == 8) {
            m_palette.resize(256);
            for (int i = 0; i < 256; ++i)
                m_palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
        }
    } catch (const std::bad_alloc &) {
        clear();
        return false;
    }
    const std::size_t used = std::size_t(width) * std::size_t(bitsPerPixel / 8);
    if (used < std::size_t(m_stride)) {
        for (std::uint8_t *line : m_rows)
            std::memset(line + used, 0xff, std::size_t(m_stride) - used);
    }
    return true;
}

void PictureImage::setFullSize(int fullWidth, int fullHeight)
{
    if (isNull() || fullWidth < m_width || fullHeight < m_height)
        return;
    m_fullWidth = fullWidth;
    m_fullHeight = fullHeight;
}

void PictureImage::clear()
{
    m_width = m_height = m_fullWidth = m_fullHeight = m_bitsPerPixel = m_stride = 0;
    m_bits.reset();
    m_byteCount = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_palette.clear();
}

void PictureImage::buildRowTable()
{
    m_rows.clear();
    if (!m_bits)
        return;
    m_rows.resize(std::size_t(m_height));
    // The buffer holds the bottom row first; the table turns that around.
    for (int y = 0; y < m_height; ++y)
        m_rows[std::size_t(y)] = m_bits.get() + std::size_t(m_height - 1 - y) * std::size_t(m_stride);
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
