#pragma once

#include "skinkit/cimage.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <optional>

namespace talvane::skinkit {

// A static text drawn without a background of its own, so the parent's background shows through, or
// over a brush, a colour or a picture when one is set. Alignment follows the label's alignment.
class CStaticEx : public QLabel
{
    Q_OBJECT

public:
    explicit CStaticEx(QWidget *parent = nullptr);
    ~CStaticEx() override;

    // The normal text colour and a second colour, used while the control is disabled. An absent
    // pointer leaves that colour as it was.
    void SetTextColor(const QColor *normal, const QColor *second = nullptr);
    void SetTextFont(const char *faceName, int size, int style, int quality);
    void SetBrushColor(const QColor &colour);
    void SetBrush(const QBrush &brush);
    void SetWindowText(const QString &text);
    // Loads the background picture; 0 when it cannot be loaded (the control then has none).
    int LoadBitmap(const QString &path);

    void setPictureLoader(PictureLoader loader) { m_loader = loader; }
    // Back to drawing over the parent's background.
    void clearBackground();

    QColor textColor() const { return m_normal; }
    const std::optional<QFont> &textFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_normal{0, 0, 0};
    std::optional<QColor> m_second;
    std::optional<QFont> m_font;
    std::optional<QBrush> m_brush;
    CImage m_picture;
    PictureLoader m_loader = PictureLoader::QtReaders;
};

} // namespace talvane::skinkit
