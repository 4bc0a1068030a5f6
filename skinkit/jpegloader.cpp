#include "skinkit/jpegloader.h"

#include "platform/prompt.h"
#include "skinkit/logging.h"
#include "skinkit/pictureimage.h"

#include <QCoreApplication>
#include <QThread>
#include <csetjmp>
#include <cstdint>
#include <utility>

extern "C" {
#include <jpeglib.h>
}

namespace talvane::skinkit {

namespace {

// The library's standard error manager, with a place to return to on a fatal error.
struct LoaderErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf returnToLoader;
    char fatal[JMSG_LENGTH_MAX]; // the fatal error's text, for the loader's failure
};

extern "C" void showLibraryMessage(j_common_ptr cinfo)
{
    char buffer[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, buffer);
    showJpegLibraryMessage(QString::fromLocal8Bit(buffer));
}

// A fatal error: show it, then return to the loader instead of ending the program.
extern "C" [[noreturn]] void exitToLoader(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    auto *errors = reinterpret_cast<LoaderErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->fatal);
    std::longjmp(reinterpret_cast<LoaderErrorManager *>(cinfo->err)->returnToLoader, 1);
}

// Working memory the library may take for one picture (progressive files keep every
// coefficient); above it the decode fails with the library's own error.
constexpr long kLibraryMemoryLimit = 512L * 1024 * 1024;

bool fitsByteLimit(std::uint64_t width, std::uint64_t height, int components)
{
    const std::uint64_t bits = components == 1 ? 8 : 24;
    const std::uint64_t stride = (width * bits + 31) / 32 * 4;
    return stride * height <= PictureImage::byteLimit();
}

// Sets the library's output scale for a picture shown at shown, where the picture is at least
// twice the shown size both ways (else it is decoded whole): the fastest M/8 whose output still
// covers it. The library reduces by 1/8, 2/8 and 4/8 with its fast transforms and by the other
// eighths with slower general ones, so the smallest covering M is raised to the next of those
// (3/8 becomes 4/8, which covers too: it is larger).
void chooseScale(jpeg_decompress_struct &cinfo, QSize shown)
{
    const std::uint64_t w = cinfo.image_width;
    const std::uint64_t h = cinfo.image_height;
    if (shown.width() <= 0 || shown.height() <= 0 || w < 2 * std::uint64_t(shown.width()) ||
        h < 2 * std::uint64_t(shown.height()))
        return;
    for (unsigned m = 1; m < 8; ++m) {
        cinfo.scale_num = m;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= JDIMENSION(shown.width()) &&
            cinfo.output_height >= JDIMENSION(shown.height())) {
            while ((m & (m - 1)) != 0)
                ++m;
            cinfo.scale_num = m;
            cinfo.scale_denom = 8;
            return;
        }
    }
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
}

// Turns red, green, blue into blue, green, red in place.
void swapRedAndBlue(JSAMPLE *row, int width)
{
    for (int x = 0; x < width; ++x, row += 3)
        std::swap(row[0], row[2]);
}

// Reads every scanline straight into its row of the picture, top row of the file into the top
// row of the picture. Holds no objects with destructors: a fatal error leaves it by a long jump.
bool readRows(jpeg_decompress_struct &cinfo, PictureImage &picture, bool swapRows)
{
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3 && components != 4)
        return false;
    if (!fitsByteLimit(cinfo.output_width, cinfo.output_height, components)) {
        qCWarning(lcSkinkit, "picture of %d x %d refused: over the memory limit", width, height);
        return false;
    }
    if (!picture.allocate(width, height, components == 1 ? 8 : 24))
        return false;
    const j_common_ptr common = reinterpret_cast<j_common_ptr>(&cinfo);
    if (components == 4) {
        // Four components as stored by Adobe files (inverted CMYK): each channel times K, one
        // row at a time through a row of the library's own.
        JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(common, JPOOL_IMAGE, JDIMENSION(width * 4), 1);
        while (cinfo.output_scanline < cinfo.output_height) {
            std::uint8_t *out = picture.row(int(cinfo.output_scanline));
            if (jpeg_read_scanlines(&cinfo, buffer, 1) != 1)
                return false;
            const JSAMPLE *in = buffer[0];
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = std::uint8_t(unsigned(in[2]) * in[3] / 255);
                out[1] = std::uint8_t(unsigned(in[1]) * in[3] / 255);
                out[2] = std::uint8_t(unsigned(in[0]) * in[3] / 255);
            }
        }
        return true;
    }
    // The picture's rows from the top, so that the library may write as many as it has at once.
    auto rows = static_cast<JSAMPARRAY>(
        (*cinfo.mem->alloc_small)(common, JPOOL_IMAGE, std::size_t(height) * sizeof(JSAMPROW)));
    for (int y = 0; y < height; ++y)
        rows[y] = picture.row(y);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION first = cinfo.output_scanline;
        const JDIMENSION got = jpeg_read_scanlines(&cinfo, rows + first, cinfo.output_height - first);
        if (got == 0)
            return false;
        if (swapRows) {
            for (JDIMENSION y = first; y < first + got; ++y)
                swapRedAndBlue(rows[y], width);
        }
    }
    return true;
}

} // namespace

void showJpegLibraryMessage(const QString &text)
{
    platform::MessageRequest request;
    request.text = text;
    request.caption = QStringLiteral("JPEG Library Error");
    request.buttons = platform::PromptButtons::Ok;
    request.icon = platform::PromptIcon::Error;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // A worker must not open a window, nor wait for the user-interface thread, which may
        // itself be waiting for the worker to stop.
        QMetaObject::invokeMethod(
            app, [request] { platform::prompt().message(request); }, Qt::QueuedConnection);
        return;
    }
    platform::prompt().message(request);
}

Result<QSize> decodeJpeg(std::FILE *file, PictureImage &picture, const JpegDecodeRequest &request)
{
    picture.clear();
    jpeg_decompress_struct cinfo{};
    LoaderErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = exitToLoader;
    errors.standard.output_message = showLibraryMessage;
    if (setjmp(errors.returnToLoader)) {
        jpeg_destroy_decompress(&cinfo);
        picture.clear();
        return failure(QString::fromLocal8Bit(errors.fatal));
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kLibraryMemoryLimit;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    const QSize full(int(cinfo.image_width), int(cinfo.image_height));
    bool swapRows = false;
    if (cinfo.out_color_space == JCS_RGB) {
#ifdef JCS_EXTENSIONS
        if (request.colourOrder == JpegColourOrder::Library)
            cinfo.out_color_space = JCS_EXT_BGR;
        else
            swapRows = true;
#else
        swapRows = true;
#endif
    }
    if (request.shownSize)
        chooseScale(cinfo, request.shownSize(full));
    jpeg_calc_output_dimensions(&cinfo);
    // Refuse an enormous picture before the library sets up buffers for it.
    if (!fitsByteLimit(cinfo.output_width, cinfo.output_height, cinfo.out_color_components == 1 ? 1 : 3)) {
        qCWarning(lcSkinkit, "picture of %u x %u refused: over the memory limit", cinfo.output_width,
                  cinfo.output_height);
        const QString why = QStringLiteral("picture of %1 x %2 is over the memory limit")
                                .arg(cinfo.output_width)
                                .arg(cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return failure(why);
    }
    jpeg_start_decompress(&cinfo);
    if (!readRows(cinfo, picture, swapRows)) {
        jpeg_destroy_decompress(&cinfo);
        picture.clear();
        return failure(QStringLiteral("the picture's rows cannot be read"));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return full;
}

} // namespace talvane::skinkit
