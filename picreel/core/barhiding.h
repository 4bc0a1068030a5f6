#pragma once

#include <QPoint>

#include <cstdint>

namespace talvane::picreel {

// When the player's control bar and the mouse cursor go out of sight and come back: they hide
// 3 s after the last activity (a click, the cursor resting on the bar; slow moves over the
// pictures do not count) unless a dialog is open, and come back on a press or on a quick move
// of more than 5 pixels both across and down between two mouse moves.
class BarHiding
{
public:
    static constexpr std::int64_t kHideAfterMs = 3000;
    static constexpr int kQuickMove = 5;

    explicit BarHiding(std::int64_t nowMs = 0, QPoint cursor = {});

    bool isHidden() const { return m_hidden; }
    std::int64_t lastActivity() const { return m_lastActivity; }

    void touch(std::int64_t nowMs) { m_lastActivity = nowMs; }
    // The 500 ms timer. True when the bar must hide now.
    bool tick(std::int64_t nowMs, bool cursorInBar, bool dialogOpen);
    // A mouse move in the view. True when the bar must show again.
    bool mouseMoved(QPoint position, std::int64_t nowMs);
    // A left or right button press in the view. True when the bar must show again.
    bool mousePressed(std::int64_t nowMs);

private:
    bool m_hidden = false;
    std::int64_t m_lastActivity;
    QPoint m_lastMove;
};

} // namespace talvane::picreel
