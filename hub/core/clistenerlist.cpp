#include "hub/core/clistenerlist.h"

#include <algorithm>

namespace talvane::hub {

bool CListenerList::add(PanelListener *listener)
{
    if (!listener || contains(listener) || m_listeners.size() >= kCapacity)
        return false;
    m_listeners.push_back(listener);
    return true;
}

bool CListenerList::remove(PanelListener *listener)
{
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return false;
    m_listeners.erase(it);
    return true;
}

bool CListenerList::contains(PanelListener *listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void CListenerList::notify(const TaskRequest &request) const
{
    // A copy, so that a listener that changes the list does not disturb the round.
    const std::vector<PanelListener *> round = m_listeners;
    for (PanelListener *listener : round) {
        if (contains(listener))
            listener->onTaskRequest(request);
    }
}

} // namespace talvane::hub
