#include "jpegloader.h"

#include "pictureimage.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <csetjmp>
#include <cstdint>

extern "C" {
#include <jpeglib.h>
}

Q_LOGGING_CATEGORY(lcSkinkitJpeg, "talvane.skinkit")

namespace talvane::skinkit {

namespace {

// The library's standard error manager, with a place to return to on a fatal error.
struct LoaderErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf returnToLoader;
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

// Reads every scanline into the picture, top row of the file into the top row of the picture.
// Holds no objects with destructors: a fatal error leaves it by a long jump.
bool readRows(jpeg_decompress_struct &cinfo, PictureImage &picture)
{
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3 && components != 4)
        return false;
    if (!fitsByteLimit(cinfo.output_width, cinfo.output_height, components)) {
        qCWarning(lcSkinkitJpeg, "picture of %d x %d refused: over the memory limit", width, height);
        return false;
    }
    if (!picture.create(width, height, components == 1 ? 8 : 24))
        return false;
    JSAMPARRAY buffer = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                   JDIMENSION(width * components), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        if (jpeg_read_scanlines(&cinfo, buffer, 1) != 1)
            return false;
        const JSAMPLE *in = buffer[0];
        std::uint8_t *out = picture.row(y);
        switch (components) {
        case 1:
            for (int x = 0; x < width; ++x)
                out[x] = in[x];
            break;
        case 3:
            for (int x = 0; x < width; ++x, in += 3, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        default:
            // Four components as stored by Adobe files (inverted CMYK): each channel times K.
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = std::uint8_t(unsigned(in[2]) * in[3] / 255);
                out[1] = std::uint8_t(unsigned(in[1]) * in[3] / 255);
                out[2] = std::uint8_t(unsigned(in[0]) * in[3] / 255);
            }
            break;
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

bool decodeJpeg(std::FILE *file, PictureImage &picture)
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
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kLibraryMemoryLimit;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // Refuse an enormous picture before the library sets up buffers for it.
    if (!fitsByteLimit(cinfo.image_width, cinfo.image_height, cinfo.num_components == 1 ? 1 : 3)) {
        qCWarning(lcSkinkitJpeg, "picture of %u x %u refused: over the memory limit", cinfo.image_width,
                  cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    if (!readRows(cinfo, picture)) {
        jpeg_destroy_decompress(&cinfo);
        picture.clear();
        return false;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace talvane::skinkit
