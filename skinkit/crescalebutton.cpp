#include "skinkit/crescalebutton.h"

namespace talvane::skinkit {

CRescaleButton::CRescaleButton(QWidget *parent) : CButtonEx(parent) {}

CRescaleButton::~CRescaleButton() = default;

QSize CRescaleButton::sizeHint() const
{
    return size();
}

void CRescaleButton::adoptFrameSize(const QSize &) {}

QRect CRescaleButton::pictureTarget(const QSize &) const
{
    return rect();
}

} // namespace talvane::skinkit
