// libFuzzer entry for the JPEG loader: any input must load or fail without a fault or a leak,
// whole and decoded reduced for a shown size a third of its own.
#include "platform/prompt.h"
#include "skinkit/pictureimage.h"

#include <cstddef>
#include <cstdint>

namespace {

// Touches every row through the table so a wrong row start shows up.
void touchRows(const talvane::skinkit::PictureImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        (void)picture.pixel(picture.width() - 1, y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static talvane::platform::RecordingPrompt *quiet = [] {
        // Keep pictures small enough that one input decodes in milliseconds.
        talvane::skinkit::PictureImage::setByteLimit(std::size_t(16) << 20);
        return new talvane::platform::RecordingPrompt;
    }();
    quiet->messages.clear();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    talvane::skinkit::PictureImage picture;
    if (picture.loadData(bytes))
        touchRows(picture);
    if (picture.loadData(bytes, [](QSize full) { return full / 3; }))
        touchRows(picture);
    return 0;
}
