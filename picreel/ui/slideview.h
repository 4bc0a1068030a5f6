#pragma once

#include "picreel/core/framebuffer.h"
#include "picreel/core/slideshow.h"
#include "picreel/core/slideshowhost.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace talvane::picreel {

// The window a show draws into: the full-screen player, or the live preview of the settings
// dialog. It owns the show thread (created with the view's show, started by startShow) and paints
// the frames the thread presents, or the no-pictures screen. Everything the thread asks of the
// window arrives here as a queued call on the UI thread.
class SlideView : public QWidget, private SlideShowHost
{
    Q_OBJECT
public:
    SlideView(ShowMode mode, const PictureList &pictures, const ShowSettings &settings,
              const QString &noPicturesText, QWidget *parent = nullptr,
              ShowClock &clock = ShowClock::steady(), std::optional<std::uint32_t> seed = std::nullopt);
    // Stops the show thread first, so that it never outlives the window.
    ~SlideView() override;

    // Starts the show thread for a window of the view's present size, with pictures sized
    // against the screen.
    void startShow(const QSize &screen, const QString &startPath = {});

    SlideShow &show() { return *m_show; }
    const PictureList &pictures() const { return m_show->pictures(); }
    bool hasPictures() const { return !m_show->pictures().isEmpty(); }
    // The picture on screen (or entering it); empty before the first.
    const QString &pathOnScreen() const { return m_pathOnScreen; }
    // Where the no-pictures text was drawn last, in view coordinates; empty before.
    QRect noPicturesTextRect() const { return m_textRect; }
    // The frame on screen.
    const QImage &frame() const { return m_frame; }
    int framesPainted() const { return m_framesPainted; }

signals:
    void buttonEnableRequested(talvane::picreel::ShowButton button, bool enabled);
    void pictureChanged(const QString &path);
    // The show ended on a picture it could not read.
    void unreadablePicture(const QString &path);
    // A transition has ended (after its hold, or abandoned): what it drew and how fast.
    void transitionEnded(const talvane::picreel::TransitionRecord &record);
    void mouseMoved(const QPoint &position);
    void mousePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // SlideShowHost, on the show thread.
    void present(const FrameBuffer &frame) override;
    void setButtonEnabled(ShowButton button, bool enabled) override;
    void showingPicture(const QString &path) override;
    void pictureUnreadable(const QString &path) override;
    void repaintWindow() override;
    void transitionDrawn(const TransitionRecord &record) override;

    bool holdsFrames() const override { return true; }
    // Turns the changed blocks of the show's frame into the picture on screen.
    void takeFrame(const FrameBuffer &frame, bool cleared, const std::vector<FrameRect> &blocks);

    std::unique_ptr<SlideShow> m_show;
    QString m_noPicturesText;
    QString m_pathOnScreen;
    QImage m_frame;
    QRect m_textRect;
    int m_framesPainted = 0;
};

} // namespace talvane::picreel
