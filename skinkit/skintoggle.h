#pragma once

#include "skinkit/cimage.h"
#include "skinkit/skinfont.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>

class QPaintEvent;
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

// What a skinned radio button and a skinned check box share: the strip, the text font and
// colours, and drawing. `Base` is QRadioButton or QCheckBox.
template <typename Base>
class SkinToggle : public Base
{
public:
    explicit SkinToggle(const QString &text = QString(), QWidget *parent = nullptr) : Base(text, parent)
    {
        this->setAttribute(Qt::WA_Hover);
    }

    // Loads the strip; 0 when the file cannot be read (the control then has none).
    int LoadBitmap(const QString &path)
    {
        const bool loaded = m_strip.load(path, m_loader);
        changed();
        return loaded ? 1 : 0;
    }
    void setStrip(const CImage &strip)
    {
        m_strip = strip;
        changed();
    }
    void setPictureLoader(PictureLoader loader) { m_loader = loader; }
    void SetTextFont(const char *faceName, int size, int style, int quality)
    {
        m_font = skinFont(faceName, size, style, quality);
        changed();
    }
    // Text colour, and the colour while disabled.
    void setTextColors(const QColor &normal, const QColor &disabled = QColor(128, 128, 128))
    {
        m_textColor = normal;
        m_disabledColor = disabled;
        this->update();
    }

    // The frame shown in the present state.
    int currentFrame() const
    {
        return toggle::frameFor(this->isChecked(), this->underMouse(), this->isEnabled());
    }
    QSize sizeHint() const override
    {
        return toggle::sizeHint(m_strip, this->text(), m_font.value_or(this->font()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        toggle::draw(painter, *this, m_strip, currentFrame(), this->text(), m_font.value_or(this->font()),
                     this->isEnabled() ? m_textColor : m_disabledColor);
    }
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }

private:
    void changed()
    {
        this->updateGeometry();
        this->update();
    }

    CImage m_strip;
    PictureLoader m_loader = PictureLoader::QtReaders;
    std::optional<QFont> m_font;
    QColor m_textColor{0, 0, 0};
    QColor m_disabledColor{128, 128, 128};
};

} // namespace talvane::skinkit
