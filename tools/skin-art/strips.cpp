#include "tools/skin-art/strips.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace talvane::skinart {

StripStyle darkBarStyle()
{
    StripStyle style;
    style.face = palette::barDark;
    style.ink = palette::barLight;
    style.radius = 3;
    style.iconFill = 0.62;
    return style;
}

namespace {

QColor desaturated(const QColor &colour, const QColor &face)
{
    // Grey of the same lightness, pulled halfway towards the face for half the contrast.
    const int grey = qGray(colour.rgb());
    return QColor((grey + face.red()) / 2, (grey + face.green()) / 2, (grey + face.blue()) / 2);
}

bool isDark(const QColor &colour)
{
    return qGray(colour.rgb()) < 110;
}

} // namespace

QColor forLook(const QColor &colour, Look look, const StripStyle &style)
{
    const bool dark = isDark(style.face);
    switch (look) {
    case Look::Pressed:
        return dark ? colour.lighter(130) : colour.darker(112);
    case Look::Hover:
        return dark ? colour.lighter(160) : colour.lighter(106);
    case Look::Disabled:
        return desaturated(colour, style.face);
    case Look::Normal:
        break;
    }
    return colour;
}

void drawFace(QPainter &p, const QRectF &box, Look look, const StripStyle &style)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, forLook(style.face.lighter(104), look, style));
    gradient.setColorAt(1, forLook(style.face.darker(106), look, style));
    const bool dark = isDark(style.face);
    const QColor border = look == Look::Hover      ? palette::accentLight
                          : look == Look::Disabled ? desaturated(palette::secondary, style.face)
                          : dark                   ? style.face.lighter(180)
                                                   : style.face.darker(150);
    p.setPen(QPen(border, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), style.radius, style.radius);
    if (look == Look::Pressed) {
        // Inner shadow along the top and left edges.
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1, -1), style.radius - 1, style.radius - 1);
    }
    p.restore();
}

QImage buttonStrip(const QSize &frame, std::optional<Icon> icon, const StripStyle &style)
{
    QImage strip(frame.width() * 4, frame.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i) {
        const Look look = kStripLooks[i];
        const QRectF box(i * frame.width(), 0, frame.width(), frame.height());
        drawFace(p, box, look, style);
        if (icon) {
            const QColor ink = look == Look::Disabled ? desaturated(style.ink, style.face) : style.ink;
            drawIcon(p, look == Look::Pressed ? box.translated(1, 1) : box, *icon, ink, style.iconFill);
        }
    }
    return strip;
}

QImage toggleStrip(int side, bool round)
{
    QImage strip(side * 6, side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const StripStyle style;
    for (int i = 0; i < 6; ++i) {
        const bool checked = i % 2 == 1;
        const Look look = i >= 4 ? Look::Disabled : i >= 2 ? Look::Hover : Look::Normal;
        const QRectF box(i * side, 0, side, side);
        drawFace(p, box.adjusted(1, 1, -1, -1), look,
                 {style.face, style.ink, round ? side / 2.0 - 1 : 3, 0.6});
        if (!checked)
            continue;
        const QColor ink =
            look == Look::Disabled ? desaturated(palette::accent, style.face) : palette::accent;
        if (round) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(box.center(), side / 5.0, side / 5.0);
        } else {
            drawIcon(p, box, Icon::Tick, ink, 0.8);
        }
    }
    return strip;
}

QFont skinFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void writePicture(const QImage &picture, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        written = picture.convertToFormat(QImage::Format_RGB888).save(path, "JPG", 90);
    else if (suffix == QLatin1String("bmp"))
        written = picture.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    else
        written = picture.save(path, "PNG");
    if (!written) {
        std::fprintf(stderr, "skin-art: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace talvane::skinart
