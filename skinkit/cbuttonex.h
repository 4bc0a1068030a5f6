#pragma once

#include "skinkit/cimage.h"
#include "skinkit/cimagearray.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QTimer>
#include <optional>

namespace talvane::skinkit {

// An image button drawn from a picture strip: frames of equal width side by side, frame 0 normal,
// 1 pressed (also latched and checked), 2 hover, 3 disabled. Its enabled state is logical: a
// disabled button still follows the mouse (hover and leave) but ignores clicks. Optionally draws its
// text over the picture in one of five state colours, with a shadow.
class CButtonEx : public QAbstractButton
{
    Q_OBJECT

public:
    enum Alignment
    {
        AlignLeft = 0,
        AlignCenter = 1,
        AlignRight = 2
    };

    explicit CButtonEx(QWidget *parent = nullptr);
    ~CButtonEx() override;

    // Draws the button in its present state.
    virtual void DrawItem(QPainter &painter);
    // Takes a copy of a strip the caller made (flag 0) as LoadBitmap(path) takes a loaded file: an
    // empty strip (a picture that failed to load) leaves the button without size. Returns 1.
    virtual int LoadBitmap(const CImageArray &strip, int flag = 0);
    // Loads the strip from a file. A missing file returns 0 and changes nothing. Otherwise the strip is
    // replaced (by an empty one when the file cannot be read), the button takes the size of one frame
    // at its present position, the background picture is dropped, and 1 is returned.
    virtual int LoadBitmap(const QString &path);

    // The logical enabled state; the widget itself stays enabled. Disabling switches the custom
    // disabled frame off.
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const { return m_enabled; }

    // Replaces the text font by one made with the toolkit's font creation rule; an empty face name
    // leaves the button with its window's font.
    void SetTextFont(const char *faceName, int size, int style, int quality);
    // Sets the tooltip text; with active false the text is kept but no tooltip shows.
    void SetToolTipText(const QString &text, bool active = true);

    void setPictureLoader(PictureLoader loader) { m_loader = loader; }
    PictureLoader pictureLoader() const { return m_loader; }
    void setFrameCount(int count);
    int frameCount() const { return m_frameCount; }
    const CImageArray &strip() const { return m_strip; }
    // A picture drawn under the frame, showing where the frame is transparent; LoadBitmap drops it.
    void setBackground(const CImage &background);

    void setDrawText(bool on);
    bool drawsText() const { return m_drawText; }
    void setTextAlignment(int alignment);
    void setTextMargin(int margin);
    // Normal, down, hover and gray together; an absent one takes the normal colour, and down-hover
    // takes the down colour.
    void setTextColors(const QColor &normal, const std::optional<QColor> &down = {},
                       const std::optional<QColor> &hover = {}, const std::optional<QColor> &gray = {});
    void setDownHoverColor(const QColor &colour);
    void setShadow(const QPoint &offset, const QColor &colour);
    void setLatched(bool latched);
    bool isLatched() const { return m_latched; }
    void setCustomDisabledFrame(bool on, int index = 1);
    // The text font set by SetTextFont, if any.
    const std::optional<QFont> &textFont() const { return m_font; }

    bool isHovering() const { return m_hovering; }
    // The frame the button shows in its present state.
    int currentFrame() const;
    // The colour the text is drawn in in the present state.
    QColor currentTextColor() const;
    // Where the text is drawn in the present state, in widget coordinates.
    QRect textRect() const;

    QSize sizeHint() const override;

signals:
    void mouseHovered();
    void mouseLeft();

protected:
    virtual void OnMouseHover();
    virtual void OnMouseLeave();
    // The size the button takes after a strip was loaded: one frame.
    virtual void adoptFrameSize(const QSize &frame);
    // Where the frame picture is drawn on the button.
    virtual QRect pictureTarget(const QSize &frame) const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void takeStrip(const CImageArray &strip);
    QSize frameSize() const;

    bool m_enabled = true;
    int m_frameCount = 4;
    bool m_hovering = false;
    bool m_tracking = false;
    bool m_drawText = false;
    int m_alignment = AlignLeft;
    std::optional<QFont> m_font;
    QColor m_colorNormal{0, 0, 0};
    QColor m_colorDown{0, 0, 0};
    QColor m_colorGray{128, 128, 128};
    QColor m_colorHover{0, 0, 255};
    QColor m_colorDownHover{0, 0, 0};
    QColor m_colorShadow{0, 0, 0};
    int m_textMargin = 0;
    CImageArray m_strip;
    std::optional<CImage> m_background;
    bool m_latched = false;
    bool m_customDisabledFrame = false;
    int m_disabledFrame = 1;
    QPoint m_shadowOffset{0, 0};
    QString m_toolTipText;
    PictureLoader m_loader = PictureLoader::QtReaders;
    QTimer m_hoverTimer;
};

} // namespace talvane::skinkit
