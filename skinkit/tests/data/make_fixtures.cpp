// Writes the small picture fixtures of the skinkit tests. Built and run by hand at development time:
//   g++ -std=c++20 -fPIC make_fixtures.cpp $(pkg-config --cflags --libs Qt6Gui) -ljpeg -o /tmp/make_fixtures
//   /tmp/make_fixtures skinkit/tests/data
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

using Sampler = std::function<void(int x, int y, JSAMPLE *out)>;

QByteArray writeJpeg(int width, int height, int components, J_COLOR_SPACE space, const Sampler &sample,
                     bool adobeMarker)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, space);
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    cinfo.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width * components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            sample(x, y, row.data() + x * components);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

bool save(const QString &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixtures OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);

    // grey.jpg, 33 x 16: top half blocks of 8 columns at 0, 85, 170, 255 (last column 255); bottom half
    // inverted.
    const QByteArray grey = writeJpeg(
        33, 16, 1, JCS_GRAYSCALE,
        [](int x, int y, JSAMPLE *out) {
            const int level = std::min(x / 8, 3) * 85;
            out[0] = JSAMPLE(y < 8 ? level : 255 - level);
        },
        false);

    // colour.jpg, 33 x 32: top half red, green, blue in blocks of 8 columns then white; bottom half black.
    const QByteArray colour = writeJpeg(
        33, 32, 3, JCS_RGB,
        [](int x, int y, JSAMPLE *out) {
            static const JSAMPLE top[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
            const JSAMPLE *c = top[std::min(x / 8, 3)];
            for (int i = 0; i < 3; ++i)
                out[i] = y < 16 ? c[i] : 0;
        },
        false);

    // cmyk.jpg, 32 x 16, Adobe CMYK stored inverted: blocks of 8 columns (255,0,0,255) red,
    // (0,255,0,255) green, (255,255,255,128) grey 128, (255,255,0,200) red 200 green 200 blue 0.
    const QByteArray cmyk = writeJpeg(
        32, 16, 4, JCS_CMYK,
        [](int x, int, JSAMPLE *out) {
            static const JSAMPLE blocks[4][4] = {
                {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 128}, {255, 255, 0, 200}};
            for (int i = 0; i < 4; ++i)
                out[i] = blocks[x / 8][i];
        },
        true);

    // truncated.jpg: a 64 x 64 picture, top half red and bottom half blue, cut halfway through its
    // scan data, so the data stops early inside the scan.
    const QByteArray whole = writeJpeg(
        64, 64, 3, JCS_RGB,
        [](int, int y, JSAMPLE *out) {
            out[0] = y < 32 ? 255 : 0;
            out[1] = 0;
            out[2] = y < 32 ? 0 : 255;
        },
        false);
    const qsizetype scan = whole.indexOf(QByteArray("\xff\xda", 2));
    if (scan < 0)
        return 1;
    const QByteArray truncated = whole.left(scan + (whole.size() - scan) / 2);

    // header-truncated.jpg: colour.jpg cut inside its tables, before the frame header.
    const QByteArray headerTruncated = colour.left(60);

    // enormous.jpg: colour.jpg with its frame header claiming 65000 x 65000.
    QByteArray enormous = colour;
    const qsizetype sof = enormous.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0)
        return 1;
    for (qsizetype at : {sof + 5, sof + 7}) {
        enormous[at] = char(65000 >> 8);
        enormous[at + 1] = char(65000 & 0xff);
    }

    // corrupt.jpg: the JPEG start marker followed by bytes that are no JPEG.
    QByteArray corrupt("\xff\xd8", 2);
    for (int i = 0; i < 200; ++i)
        corrupt.append(char((i * 37 + 11) & 0xff));

    // png-named.jpg: a PNG picture under a JPEG name.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(dir + QStringLiteral("/png-named.jpg"), "PNG");

    const bool ok = save(dir, "grey.jpg", grey) && save(dir, "colour.jpg", colour) &&
                    save(dir, "cmyk.jpg", cmyk) && save(dir, "truncated.jpg", truncated) &&
                    save(dir, "header-truncated.jpg", headerTruncated) &&
                    save(dir, "enormous.jpg", enormous) && save(dir, "corrupt.jpg", corrupt) &&
                    save(dir, "empty.jpg", QByteArray());
    return ok ? 0 : 1;
}
