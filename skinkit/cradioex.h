#pragma once

#include "cimage.h"

#include <QColor>
#include <QFont>
#include <QRadioButton>
#include <optional>

namespace talvane::skinkit {

// A radio button drawn from a six-frame picture strip (unchecked, checked, unchecked hover, checked hover,
// unchecked disabled, checked disabled) with its text to the right. Without a strip it draws only its text.
class CRadioEx : public QRadioButton
{
    Q_OBJECT

public:
    explicit CRadioEx(QWidget *parent = nullptr);
    explicit CRadioEx(const QString &text, QWidget *parent = nullptr);
    ~CRadioEx() override;

    // Loads the strip; 0 when the file cannot be read (the control then has none).
    int LoadBitmap(const QString &path);
    void setStrip(const CImage &strip);
    void setPictureLoader(PictureLoader loader) { m_loader = loader; }
    void SetTextFont(const char *faceName, int size, int style, int quality);
    // Text colour, and the colour while disabled.
    void setTextColors(const QColor &normal, const QColor &disabled = QColor(128, 128, 128));

    // The frame shown in the present state.
    int currentFrame() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    CImage m_strip;
    PictureLoader m_loader = PictureLoader::QtReaders;
    std::optional<QFont> m_font;
    QColor m_textColor{0, 0, 0};
    QColor m_disabledColor{128, 128, 128};
};

} // namespace talvane::skinkit
