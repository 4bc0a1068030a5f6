#include "skinkit/cimagearray.h"

namespace talvane::skinkit {

CImageArray::CImageArray(int count, const CBorder *border) : m_count(count < 1 ? 1 : count)
{
    if (border)
        m_border = *border;
}

CImageArray::CImageArray(const QString &path, int count, const CBorder *border, PictureLoader loader)
    : CImageArray(count, border)
{
    load(path, loader);
}

CImageArray::CImageArray(const QImage &strip, int count, const CBorder *border)
    : CImage(strip), m_count(count < 1 ? 1 : count)
{
    if (border)
        m_border = *border;
}

} // namespace talvane::skinkit
