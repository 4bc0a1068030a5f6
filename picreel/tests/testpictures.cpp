#include "picreel/tests/testpictures.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace talvane::picreel::testing {

namespace {

std::uint8_t clampByte(float v)
{
    return std::uint8_t(std::clamp(v, 0.0f, 255.0f));
}

// A 24-bit picture whose pixel (x, y), y from the top, colour(x, y, pixel) writes in blue,
// green, red order.
template <typename Colour>
skinkit::PictureImage drawn(int width, int height, Colour colour)
{
    skinkit::PictureImage picture;
    if (!picture.create(width, height))
        return picture;
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = picture.row(y);
        for (int x = 0; x < width; ++x)
            colour(x, y, row + 3 * x);
    }
    return picture;
}

enum class JpegForm
{
    Plain,
    Cmyk
};

bool write(const QString &path, const skinkit::PictureImage &picture, int quality, JpegForm form)
{
    if (picture.isNull() || (form == JpegForm::Cmyk && picture.bitsPerPixel() != 24))
        return false;
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    const bool grey = picture.bitsPerPixel() == 8;
    const int components = grey ? 1 : form == JpegForm::Cmyk ? 4 : 3;
    cinfo.image_width = JDIMENSION(picture.width());
    cinfo.image_height = JDIMENSION(picture.height());
    cinfo.input_components = components;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> line(std::size_t(picture.width()) * std::size_t(components));
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t *row = picture.row(y);
        if (grey) {
            std::copy(row, row + picture.width(), line.begin());
        } else {
            for (int x = 0; x < picture.width(); ++x) {
                JSAMPLE *out = &line[std::size_t(components * x)];
                out[0] = row[3 * x + 2];
                out[1] = row[3 * x + 1];
                out[2] = row[3 * x];
                if (components == 4)
                    out[3] = 255;
            }
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace

skinkit::PictureImage patternedPicture(int width, int height, int salt)
{
    return drawn(width, height, [salt](int x, int y, std::uint8_t *pixel) {
        pixel[0] = std::uint8_t((x * 3 + y + salt) % 251 + 1);
        pixel[1] = std::uint8_t((x + y * 5 + salt * 7) % 251 + 1);
        pixel[2] = std::uint8_t((x * 11 + y * 17 + salt * 3) % 251 + 1);
    });
}

skinkit::PictureImage smoothPicture(int width, int height)
{
    // Waves a few hundred pixels long: neighbouring pixels differ by well under one level.
    return drawn(width, height, [](int x, int y, std::uint8_t *pixel) {
        pixel[0] = clampByte(128 + 90 * std::sin(float(x) / 160 + float(y) / 300));
        pixel[1] = clampByte(128 + 90 * std::cos(float(y) / 120));
        pixel[2] = clampByte(128 + 90 * std::sin(float(x + 2 * y) / 250));
    });
}

skinkit::PictureImage photoLikePicture(int width, int height, std::uint32_t seed)
{
    skinkit::PictureImage picture;
    if (!picture.create(width, height))
        return picture;
    std::uint32_t state = seed * 2654435761u + 1;
    auto random = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Broad shapes: colour values on a coarse grid, blended between the grid points.
    constexpr int kCell = 48;
    const int gridWidth = width / kCell + 2;
    const int gridHeight = height / kCell + 2;
    std::vector<float> grid(std::size_t(gridWidth) * std::size_t(gridHeight) * 3);
    for (float &g : grid)
        g = float(random() % 256);
    // Gentle light falling across the picture, one wave per row and per column.
    std::vector<float> across(static_cast<std::size_t>(width));
    std::vector<float> down(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x)
        across[std::size_t(x)] = 40 * std::sin(float(x) * 0.0021f) + 20 * std::sin(float(x) * 0.031f);
    for (int y = 0; y < height; ++y)
        down[std::size_t(y)] = 50 * std::cos(float(y) * 0.0017f) + 15 * std::sin(float(y) * 0.045f);
    constexpr int kNoise = 8;
    for (int y = 0; y < height; ++y) {
        const float gy = float(y) / kCell;
        const int iy = int(gy);
        const float fy = gy - float(iy);
        std::uint8_t *row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            const float gx = float(x) / kCell;
            const int ix = int(gx);
            const float fx = gx - float(ix);
            // Fine texture: a diagonal weave a few pixels wide.
            const float texture = float(((x * 7 + y * 3) >> 2) % 9) * 2 - 8;
            for (int c = 0; c < 3; ++c) {
                auto at = [&](int gxi, int gyi) {
                    return grid[(std::size_t(gyi) * std::size_t(gridWidth) + std::size_t(gxi)) * 3 +
                                std::size_t(c)];
                };
                const float shape = (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
                                    (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
                const float light = across[std::size_t(x)] * (c == 2 ? 1.0f : 0.5f) +
                                    down[std::size_t(y)] * (c == 0 ? 1.0f : 0.6f);
                const float noise = float(int(random() % (2 * kNoise + 1)) - kNoise);
                row[3 * x + c] = clampByte(shape * 0.6f + 50 + light + texture + noise);
            }
        }
    }
    return picture;
}

bool writeJpeg(const QString &path, const skinkit::PictureImage &picture, int quality)
{
    return write(path, picture, quality, JpegForm::Plain);
}

bool writeCmykJpeg(const QString &path, const skinkit::PictureImage &picture, int quality)
{
    return write(path, picture, quality, JpegForm::Cmyk);
}

} // namespace talvane::picreel::testing
