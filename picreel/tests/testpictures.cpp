#include "testpictures.h"

#include <QFile>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace talvane::picreel::testing {

skinkit::PictureImage patternedPicture(int width, int height, int salt)
{
    skinkit::PictureImage picture;
    if (!picture.create(width, height))
        return picture;
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = std::uint8_t((x * 3 + y + salt) % 251 + 1);
            row[3 * x + 1] = std::uint8_t((x + y * 5 + salt * 7) % 251 + 1);
            row[3 * x + 2] = std::uint8_t((x * 11 + y * 17 + salt * 3) % 251 + 1);
        }
    }
    return picture;
}

bool writeJpeg(const QString &path, const skinkit::PictureImage &picture, int quality)
{
    if (picture.isNull())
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
    cinfo.image_width = JDIMENSION(picture.width());
    cinfo.image_height = JDIMENSION(picture.height());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> line(std::size_t(picture.width()) * (grey ? 1 : 3));
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t *row = picture.row(y);
        if (grey) {
            std::copy(row, row + picture.width(), line.begin());
        } else {
            for (int x = 0; x < picture.width(); ++x) {
                line[std::size_t(3 * x)] = row[3 * x + 2];
                line[std::size_t(3 * x + 1)] = row[3 * x + 1];
                line[std::size_t(3 * x + 2)] = row[3 * x];
            }
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace talvane::picreel::testing
