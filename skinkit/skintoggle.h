#pragma once

#include "cimage.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace talvane::skinkit {

// The strip of a skinned radio button or check box: six frames of equal width side by side,
//   0 unchecked, 1 checked, 2 unchecked hover, 3 checked hover, 4 unchecked disabled, 5 checked disabled.
// The frame is drawn at the left, centred in height, and the text follows it after a gap.
namespace toggle {

constexpr int kFrames = 6;
constexpr int kTextGap = 4;

int frameFor(bool checked, bool hovering, bool enabled);
QSize frameSize(const CImage &strip);
void draw(QPainter &painter, const QWidget &widget, const CImage &strip, int frame, const QString &text,
          const QFont &font, const QColor &colour);
QSize sizeHint(const CImage &strip, const QString &text, const QFont &font);

} // namespace toggle
} // namespace talvane::skinkit
