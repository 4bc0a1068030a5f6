#include "picreel/core/barhiding.h"

#include <cstdlib>

namespace talvane::picreel {

BarHiding::BarHiding(std::int64_t nowMs, QPoint cursor) : m_lastActivity(nowMs), m_lastMove(cursor) {}

bool BarHiding::tick(std::int64_t nowMs, bool cursorInBar, bool dialogOpen)
{
    if (m_hidden) {
        m_lastActivity = nowMs;
        return false;
    }
    if (cursorInBar)
        m_lastActivity = nowMs;
    if (nowMs - m_lastActivity < kHideAfterMs || dialogOpen)
        return false;
    m_hidden = true;
    m_lastActivity = nowMs;
    return true;
}

bool BarHiding::mouseMoved(QPoint position, std::int64_t nowMs)
{
    const QPoint from = m_lastMove;
    m_lastMove = position;
    if (!m_hidden)
        return false;
    m_lastActivity = nowMs;
    if (std::abs(position.x() - from.x()) <= kQuickMove || std::abs(position.y() - from.y()) <= kQuickMove)
        return false;
    m_hidden = false;
    return true;
}

bool BarHiding::mousePressed(std::int64_t nowMs)
{
    m_lastActivity = nowMs;
    if (!m_hidden)
        return false;
    m_hidden = false;
    return true;
}

} // namespace talvane::picreel
