#pragma once

#include "skinkit/cborder.h"
#include "skinkit/cimage.h"

#include <optional>

namespace talvane::skinkit {

// A picture strip for CButtonEx: one picture that holds the button's frames side by side. The count is
// the number of pictures in the array; strips for the skinned buttons always hold one.
class CImageArray : public CImage
{
public:
    explicit CImageArray(int count = 1, const CBorder *border = nullptr);
    CImageArray(const QString &path, int count = 1, const CBorder *border = nullptr,
                PictureLoader loader = PictureLoader::QtReaders);
    // A strip drawn in memory.
    explicit CImageArray(const QImage &strip, int count = 1, const CBorder *border = nullptr);

    int count() const { return m_count; }
    const std::optional<CBorder> &border() const { return m_border; }

private:
    int m_count = 1;
    std::optional<CBorder> m_border;
};

} // namespace talvane::skinkit
