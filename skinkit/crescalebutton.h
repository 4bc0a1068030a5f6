#pragma once

#include "skinkit/cbuttonex.h"

namespace talvane::skinkit {

// A CButtonEx that keeps the size its owner gives it and draws its frame stretched to that size.
class CRescaleButton : public CButtonEx
{
    Q_OBJECT

public:
    explicit CRescaleButton(QWidget *parent = nullptr);
    ~CRescaleButton() override;

    QSize sizeHint() const override;

protected:
    void adoptFrameSize(const QSize &frame) override;
    QRect pictureTarget(const QSize &frame) const override;
};

} // namespace talvane::skinkit
