#include "guidepane/core/gifanimation.h"

#include <QPainter>
#include <cstring>
#include <gif_lib.h>
#include <memory>

namespace talvane::guidepane {

namespace {

// Pictures this large are no handset animation; they would only take the desktop's memory.
constexpr qint64 kMaxCanvasPixels = 4096 * 4096;
constexpr qint64 kMaxAllPixels = 64 * 1024 * 1024;

struct Reading
{
    const QByteArray *data;
    qsizetype pos = 0;
};

int readBytes(GifFileType *gif, GifByteType *buffer, int wanted)
{
    auto *r = static_cast<Reading *>(gif->UserData);
    const int n = int(std::min<qsizetype>(wanted, r->data->size() - r->pos));
    std::memcpy(buffer, r->data->constData() + r->pos, size_t(n));
    r->pos += n;
    return n;
}

int writeBytes(GifFileType *gif, const GifByteType *buffer, int n)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(buffer), n);
    return n;
}

struct CloseReader
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

QString gifError(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(code);
}

// The NETSCAPE2.0 block of the first image: how often the animation repeats (0: for ever); -1
// when there is none (it plays once).
int loopCount(const SavedImage &first)
{
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock &b = first.ExtensionBlocks[i];
        const ExtensionBlock &next = first.ExtensionBlocks[i + 1];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount >= 3 && next.Bytes[0] == 1)
            return next.Bytes[1] | next.Bytes[2] << 8;
    }
    return -1;
}

} // namespace

Result<GifAnimation> readGifAnimation(const QByteArray &data)
{
    Reading reading{&data};
    int error = 0;
    std::unique_ptr<GifFileType, CloseReader> gif(DGifOpen(&reading, readBytes, &error));
    if (!gif)
        return failure(QStringLiteral("not a GIF file: ") + gifError(error));
    if (qint64(gif->SWidth) * gif->SHeight > kMaxCanvasPixels || gif->SWidth <= 0 || gif->SHeight <= 0)
        return failure(QStringLiteral("the animation's size cannot be used"));
    if (DGifSlurp(gif.get()) != GIF_OK && gif->ImageCount == 0)
        return failure(QStringLiteral("the GIF file is damaged: ") + gifError(gif->Error));
    if (gif->ImageCount <= 0)
        return failure(QStringLiteral("the GIF file holds no picture"));
    if (qint64(gif->SWidth) * gif->SHeight * gif->ImageCount > kMaxAllPixels)
        return failure(QStringLiteral("the animation has too many frames"));

    GifAnimation out;
    out.size = QSize(gif->SWidth, gif->SHeight);
    out.loops = loopCount(gif->SavedImages[0]);
    QImage canvas(out.size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), i, &gcb);
        const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc &d = image.ImageDesc;
        const QImage before = canvas;
        if (map && image.RasterBits) {
            for (int y = 0; y < d.Height; ++y) {
                const int cy = d.Top + y;
                if (cy < 0 || cy >= out.size.height())
                    continue;
                auto *row = reinterpret_cast<QRgb *>(canvas.scanLine(cy));
                for (int x = 0; x < d.Width; ++x) {
                    const int cx = d.Left + x;
                    const int index = image.RasterBits[qsizetype(y) * d.Width + x];
                    if (cx < 0 || cx >= out.size.width() || index == gcb.TransparentColor ||
                        index >= map->ColorCount)
                        continue;
                    const GifColorType &c = map->Colors[index];
                    row[cx] = qRgb(c.Red, c.Green, c.Blue);
                }
            }
        }
        out.frames.push_back(canvas);
        // As browsers do: no delay, or one of 10 ms, plays at 100 ms a frame.
        out.delaysMs.push_back(gcb.DelayTime <= 1 ? 100 : gcb.DelayTime * 10);
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            QPainter p(&canvas);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(QRect(d.Left, d.Top, d.Width, d.Height), Qt::transparent);
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = before;
        }
    }
    return out;
}

Result<QByteArray> writeGifAnimation(const GifAnimation &animation)
{
    if (animation.frames.empty() || animation.size.isEmpty())
        return failure(QStringLiteral("no frames to write"));
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, writeBytes, &error);
    if (!gif)
        return failure(QStringLiteral("cannot write a GIF: ") + gifError(error));
    auto fail = [&](const QString &what) {
        const QString why = what + gifError(gif->Error);
        EGifCloseFile(gif, &error);
        return failure(why);
    };
    EGifSetGifVersion(gif, true);
    const int w = animation.size.width(), h = animation.size.height();
    if (EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) != GIF_OK)
        return fail(QStringLiteral("cannot write the GIF's screen: "));
    // How often it plays, as the NETSCAPE2.0 block says it.
    const GifByteType loop[3] = {1, GifByteType(animation.loops & 0xFF),
                                 GifByteType(animation.loops >> 8 & 0xFF)};
    if (animation.loops >= 0 &&
        (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK ||
         EGifPutExtensionBlock(gif, 3, loop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK))
        return fail(QStringLiteral("cannot write the GIF's loop: "));

    const auto pixels = size_t(w) * size_t(h);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), index(pixels);
    for (size_t f = 0; f < animation.frames.size(); ++f) {
        const QImage frame = overWhite(animation.frames[f].scaled(animation.size));
        for (int y = 0; y < h; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                red[i] = GifByteType(qRed(row[x]));
                green[i] = GifByteType(qGreen(row[x]));
                blue[i] = GifByteType(qBlue(row[x]));
            }
        }
        // A palette of its own for each frame, made by median cut.
        int colours = 256;
        GifColorType palette[256]{};
        if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, red.data(), green.data(), blue.data(),
                              index.data(), palette) != GIF_OK)
            return fail(QStringLiteral("cannot make the frame's colours: "));
        ColorMapObject *map = GifMakeMapObject(256, palette);
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        const int delay = f < animation.delaysMs.size() ? animation.delaysMs[f] : 100;
        gcb.DelayTime = std::clamp((delay + 5) / 10, 1, 65535);
        GifByteType control[4];
        EGifGCBToExtension(&gcb, control);
        const bool written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK &&
                             EGifPutImageDesc(gif, 0, 0, w, h, false, map) == GIF_OK;
        bool lines = written;
        for (int y = 0; lines && y < h; ++y)
            lines = EGifPutLine(gif, index.data() + size_t(y) * size_t(w), w) == GIF_OK;
        GifFreeMapObject(map);
        if (!lines)
            return fail(QStringLiteral("cannot write a frame: "));
    }
    if (EGifCloseFile(gif, &error) != GIF_OK)
        return failure(QStringLiteral("cannot finish the GIF: ") + gifError(error));
    return bytes;
}

GifAnimation fitAnimation(const GifAnimation &animation, const PictureFit &fit)
{
    GifAnimation out;
    out.size = fit.screen();
    out.loops = animation.loops;
    out.delaysMs = animation.delaysMs;
    for (const QImage &frame : animation.frames)
        out.frames.push_back(renderFit(frame, fit).convertToFormat(QImage::Format_ARGB32));
    return out;
}

} // namespace talvane::guidepane
